// A board whose every cell, or every cell but one, is covered by the body: food placement must
// come back promptly, and the game's rules must go on working.

#include "Snake.h"

#include "AllegroStandin.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

const int columns = 36;
const int rows = 38;

// Fills the body with a segment on every cell of the grid, skipping `freeColumn`, `freeRow`
// (pass -1 to leave no cell free).
void fillBoard(Snake& snake, int freeColumn, int freeRow) {
    Node segment;
    segment.setColor(255, 0, 0);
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

// Runs `check` in a child process that is killed after `seconds`; a hang shows as a failure
// here instead of a stuck test run. Returns the child's exit code, or -signal.
int runWithin(unsigned seconds, const std::function<int()>& check) {
    pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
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

} // namespace
