// A board whose every cell, or every cell but one, is covered by the body: food placement must
// come back promptly, and the game's rules must go on working.

#include "Game.h"
#include "Snake.h"

#include "AllegroStandin.h"
#include "RunWithin.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

const int columns = 36;
const int rows = 38;

// Fills the body with segments of one colour on every cell of the grid, skipping `freeColumn`,
// `freeRow` (pass -1 to leave no cell free).
void fillBoard(Snake& snake, int freeColumn, int freeRow, const Color& color = {255, 0, 0}) {
    Node segment;
    segment.setColor(color.red, color.green, color.blue);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (column == freeColumn && row == freeRow)
                continue;
            segment.setX1(10 * column);
            segment.setY1(20 + 10 * row);
            segment.setX2(10 * column + 10);
            segment.setY2(20 + 10 * row + 10);
            snake.body.push(segment);
        }
}

const unsigned limitSeconds = 20;

TEST(FullBoard, placeFoodFindsTheOneFreeCellPromptly) {
    struct Cell {
        int column, row;
    };
    for (Cell free : {Cell{0, 0}, Cell{35, 37}, Cell{17, 19}, Cell{35, 0}}) {
        SCOPED_TRACE(::testing::Message() << "free cell " << free.column << ", " << free.row);
        int result = runWithin(limitSeconds, [free] {
            Snake snake;
            fillBoard(snake, free.column, free.row);
            snake.placeFood();
            bool onFreeCell =
                snake.food.x1() == 10 * free.column && snake.food.y1() == 20 + 10 * free.row &&
                snake.food.x2() == snake.food.x1() + 10 && snake.food.y2() == snake.food.y1() + 10;
            return onFreeCell ? 0 : 1;
        });
        EXPECT_NE(result, -SIGALRM) << "placeFood did not return within " << limitSeconds << " s";
        EXPECT_EQ(result, 0) << "the food is not on the only free cell";
    }
}

// With no free cell, placement gives up instead of searching for ever; the head, wherever it is
// on the field, then lies on a segment, so the next collision test ends the game.
TEST(FullBoard, placeFoodReturnsOnAFullBoardAndTheNextTickCollides) {
    int result = runWithin(limitSeconds, [] {
        Snake snake;
        fillBoard(snake, -1, -1);
        snake.head.setX1(180);
        snake.head.setY1(190);
        snake.head.setX2(190);
        snake.head.setY2(200);
        snake.placeFood();
        if (!snake.collides())
            return 2;
        // The rules that run before a collision is seen must cope with a full board too.
        snake.eat(10);
        snake.move(2);
        return snake.collides() ? 0 : 3;
    });
    EXPECT_NE(result, -SIGALRM) << "placeFood did not return within " << limitSeconds << " s";
    EXPECT_EQ(result, 0) << (result == 2 || result == 3 ? "the head on a full board must collide"
                                                        : "the child failed");
}

// The head's start cell is the one free cell: the first food lies under the head and is eaten
// on the first tick, after which no cell is free; the head then steps onto a segment and the
// second tick ends the game by collision, with the score saved and the win picture shown.
TEST(FullBoard, aGameOnAFullBoardPlaysOnUntilTheCollision) {
    int result = runWithin(limitSeconds, [] {
        TempFolder folder;
        folder.enter();
        standin::reset();
        standin::ticks(5);
        Game game;
        if (!game.init())
            return 2;
        // Black is never the target colour: should the one food be white, it clears nothing, and
        // the game goes on as with any other food, whatever the clock seeded.
        fillBoard(game.snake, 18, 17, colors::black);
        const GameEnd end = game.play(10);
        const std::vector<std::string> log = standin::describe(standin::calls());
        game.release();
        if (end != GameEnd::toStartScreen || game.snake.score != 1)
            return 3;
        // Two ticks, and the last one's board again under the end picture.
        if (std::count(log.begin(), log.end(), "clear 54 54 54") != 3)
            return 4;
        if (std::count(log.begin(), log.end(), "bitmap Win.png 0 140") != 1 ||
            std::count(log.begin(), log.end(), "rest 3") != 1)
            return 5;
        return 0;
    });
    EXPECT_NE(result, -SIGALRM) << "the game did not end within " << limitSeconds << " s";
    EXPECT_EQ(result, 0) << "2: no window, 3: wrong ending or score, 4: not two tick frames, "
                            "5: no win picture and 3 s wait";
}

} // namespace
