/*
 * Checks what a snake does when it meets food, which colours it draws and where it puts the next
 * food. Colour and place come from rand, seeded with the current second, so the fixture pins the
 * clock and the tests replay srand and rand to work out the expected cell. The SnakeEat tests run
 * on the real clock and so claim nothing about new food or a new target colour beyond what holds
 * for any draw. Bodies are written as letters from front to tail.
 */
#include "FakeClock.h"
#include "Segments.h"
#include "Snake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

using segments::cellNode;
using segments::fill;
using segments::letterOf;
using segments::letters;
using segments::walk;

namespace {

// The board has 36 * 38 = 1368 cells of 10 by 10 pixels. Column c starts at x = 10 * c and row r
// at y = 20 + 10 * r, so the last cell is at (350, 390).
const int columns = 36;
const int rows = 38;

// Pins the clock for one test, so that every seeding gives a known sequence.
class SnakeFood : public ::testing::Test {
  protected:
    // A test that loops over seconds pins again for itself. TearDown runs even when an assertion
    // ends the test early, so a pinned second does not leak into the next test.
    void SetUp() override { fakeclock::pin(1700000000); }
    void TearDown() override { fakeclock::unpin(); }
};

char letterOf(const Color& color) {
    return segments::letterOf(color.red, color.green, color.blue);
}

bool onGrid(const Node& node) {
    return node.x1() % 10 == 0 && node.x1() >= 0 && node.x1() <= 350 && node.y1() % 10 == 0 &&
           node.y1() >= 20 && node.y1() <= 390 && node.x2() == node.x1() + 10 &&
           node.y2() == node.y1() + 10;
}

bool onBody(Chain& body, const Node& cell) {
    // Each call copies the whole body and leaves its cursor on the tail, so this must not be used
    // in the middle of a walk.
    for (const Node& segment : walk(body))
        if (segment.x1() == cell.x1() && segment.y1() == cell.y1())
            return true;
    return false;
}

// Covers the board with segments, column by column, except for the cells in `free`.
void coverBoard(Chain& body, const std::set<std::pair<int, int>>& free = {}) {
    const char colors[] = "RGBYMC";
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            if (free.count({column, row}) == 0)
                body.push(cellNode(colors[(column + row) % 6], 10 * column, 20 + 10 * row));
}

// The first candidate cell a placement draws when seeded with `seconds`.
std::pair<int, int> firstCandidate(std::time_t seconds) {
    // The column has to be drawn before the row, each in its own statement, since swapping them
    // would swap the two numbers. This also reseeds the generator shared by the whole program.
    std::srand(static_cast<unsigned>(seconds));
    int column = std::rand() % columns;
    int row = std::rand() % rows;
    return {column, row};
}

struct SpeedCase {
    int speed;
    int bonus;
};

// For the offered speeds the bonus is speed / 5 - 1, so 25 earns 4. The other rows check that
// nothing applies that formula blindly: with integer division 12 would earn 1, 35 would earn 6 and
// -10 would lose points.
const SpeedCase speeds[] = {{10, 1},
                            {15, 2},
                            {20, 3},
                            {25, 4},
                            {30, 5},
                            // speeds the start screen never offers earn nothing
                            {0, 0},
                            {12, 0},
                            {35, 0},
                            {-10, 0}};

} // namespace

TEST(SnakeEat, foodElsewhereChangesNothing) {
    Snake snake;
    snake.head = cellNode('K', 100, 100);
    fill(snake.body, "RGB");
    // The food is in the head's row, one cell over, so comparing y1 alone would wrongly count as a
    // meeting.
    snake.food = cellNode('Y', 110, 100);
    snake.targetColor = {0, 0, 255};
    snake.drawnColor = {0, 255, 0};
    snake.score = 7;
    EXPECT_FALSE(snake.eat(10));
    EXPECT_EQ(letters(snake.body), "RGB");
    EXPECT_EQ(snake.food.x1(), 110);
    EXPECT_EQ(letterOf(snake.food), 'Y');
    EXPECT_EQ(letterOf(snake.targetColor), 'B');
    EXPECT_EQ(letterOf(snake.drawnColor), 'G');
    EXPECT_EQ(snake.score, 7);
}

TEST(SnakeEat, ordinaryFoodGrowsTheBodyAndScoresTheSpeedsPoints) {
    for (const SpeedCase& one : speeds) {
        Snake snake;
        snake.head = cellNode('K', 100, 100);
        snake.head.setX2(999); // only x1 and y1 tell a meeting
        snake.head.setY2(999);
        fill(snake.body, "RG");
        snake.food = cellNode('C', 100, 100);
        snake.targetColor = {255, 0, 0};
        snake.score = 10;

        EXPECT_TRUE(snake.eat(one.speed)) << one.speed;
        EXPECT_EQ(snake.score, 10 + one.bonus) << one.speed;
        EXPECT_EQ(snake.clearedCount, 0);
        // The food eaten becomes the new front, with its own colour and on its own cell, while the
        // target colour is left alone because the food was not white.
        EXPECT_EQ(letters(snake.body), "CRG") << one.speed;
        Node front = walk(snake.body).front();
        EXPECT_EQ(front.x1(), 100);
        EXPECT_EQ(front.y1(), 100);
        EXPECT_EQ(letterOf(snake.targetColor), 'R');
        EXPECT_TRUE(onGrid(snake.food));
        EXPECT_FALSE(onBody(snake.body, snake.food)) << "new food lies on a free cell";
    }
}

TEST(SnakeEat, whiteFoodClearsTheTargetColourForABonusPerSegment) {
    for (const SpeedCase& one : speeds) {
        Snake snake;
        snake.head = cellNode('K', 100, 100);
        // Red stands second, in the middle and at the tail, so clearing has to go on after a
        // removal and mend the chain in each of these places.
        fill(snake.body, "MRGRBYR");
        snake.food = cellNode('W', 100, 100);
        snake.targetColor = {255, 0, 0};
        snake.score = 0;

        EXPECT_TRUE(snake.eat(one.speed));
        EXPECT_EQ(letters(snake.body), "MGBY") << "the others keep their order";
        EXPECT_EQ(snake.clearedCount, 3);
        // Each cleared segment earns the bonus once and the white food itself earns it once more:
        // at speed 25 that is 4 * 3 + 4 = 16.
        EXPECT_EQ(snake.score, one.bonus * 3 + one.bonus) << one.speed;
        // The new target may be red again by chance, so the checks rule out just black, white and
        // colours with partial channels.
        char target = letterOf(snake.targetColor);
        EXPECT_NE(target, 'K');
        EXPECT_NE(target, 'W');
        EXPECT_NE(target, '?');
    }
}

TEST(SnakeEat, whiteFoodWithNothingToClearScoresTheBonusAlone) {
    const char* bodies[] = {"", "GBY"};
    for (const char* body : bodies) {
        Snake snake;
        snake.head = cellNode('K', 100, 100);
        fill(snake.body, body);
        snake.food = cellNode('W', 100, 100);
        snake.targetColor = {255, 0, 0};
        snake.score = 3;
        // Starting from black makes a missing draw visible: if this colour were handed on as the
        // target, the check against K would fail.
        snake.drawnColor = {0, 0, 0};
        EXPECT_TRUE(snake.eat(30));
        // Speed 30 has a bonus of 5, so the score goes from 3 to 3 + 5 * 0 + 5.
        EXPECT_EQ(snake.score, 8) << body;
        EXPECT_EQ(snake.clearedCount, 0);
        EXPECT_EQ(letters(snake.body), body);
        EXPECT_NE(letterOf(snake.targetColor), 'W');
        EXPECT_NE(letterOf(snake.targetColor), 'K');
    }
}

TEST(SnakeEat, ordinaryWhiteAndOrdinaryFoodInTurnEachScoreTheirOwnPoints) {
    struct Meal {
        char food;
        const char* body; // afterwards, front to tail
        int cleared;
        int points; // in bonuses
    };
    // The white food clears the two red segments, the cyan one it follows included.
    const Meal meals[] = {{'C', "CRGR", 0, 1}, {'W', "CG", 2, 3}, {'Y', "YCG", 0, 1}};
    for (const SpeedCase& one : speeds) {
        SCOPED_TRACE(one.speed);
        Snake snake;
        snake.head = cellNode('K', 100, 100);
        fill(snake.body, "RGR");
        snake.targetColor = {255, 0, 0};
        int score = 0;
        for (const Meal& meal : meals) {
            SCOPED_TRACE(meal.food);
            // Eating puts new food elsewhere, so each meal is laid on the head's cell afresh.
            snake.food = cellNode(meal.food, 100, 100);
            EXPECT_TRUE(snake.eat(one.speed));
            score += meal.points * one.bonus;
            EXPECT_EQ(snake.score, score);
            EXPECT_EQ(snake.clearedCount, meal.cleared);
            EXPECT_EQ(letters(snake.body), meal.body);
        }
    }
}

TEST_F(SnakeFood, drawColorDrawsOnlyTheAllowedColoursAndAllOfThem) {
    for (bool allowWhite : {true, false}) {
        std::set<char> seen;
        // Each snake draws from a different seed, and the set must come out equal to the allowed
        // one: a colour too many fails as surely as one never seen.
        for (std::time_t seconds = 0; seconds < 500; ++seconds) {
            fakeclock::pin(1700000000 + seconds);
            Snake snake;
            snake.chooseColor(allowWhite);
            seen.insert(letterOf(snake.drawnColor)); // '?' for a channel not 0 or 255
        }
        std::set<char> expected = {'R', 'G', 'B', 'Y', 'M', 'C'};
        if (allowWhite)
            expected.insert('W');
        EXPECT_EQ(seen, expected) << "allowWhite " << allowWhite;
    }
}

TEST_F(SnakeFood, placeFoodTakesTheFirstCandidateWithTheColourItImplies) {
    // Seeded in one second, the parities of the cell's numbers are those of the colour's first
    // two channels, since 36 and 38 are even.
    for (std::time_t seconds = 0; seconds < 300; ++seconds) {
        fakeclock::pin(1700000000 + seconds);
        Snake snake;
        snake.placeFood();
        std::pair<int, int> first = firstCandidate(1700000000 + seconds);
        ASSERT_EQ(snake.food.x1(), 10 * first.first);
        ASSERT_EQ(snake.food.y1(), 20 + 10 * first.second);
        ASSERT_TRUE(onGrid(snake.food));
        bool oddColumn = first.first % 2 == 1;
        bool oddRow = first.second % 2 == 1;
        // An odd column means red is on and an odd row means green is on, with blue free. Column 7
        // and row 4 thus allow R or M. With both even, just B is left, because black is not
        // accepted.
        std::string allowed = oddColumn ? (oddRow ? "WY" : "RM") : (oddRow ? "GC" : "B");
        char color = letterOf(snake.food);
        // With both even the first colour drawn was black and was drawn again.
        if (!oddColumn && !oddRow && color != 'B')
            continue;
        EXPECT_NE(allowed.find(color), std::string::npos)
            << "column " << first.first << " row " << first.second << " colour " << color;
    }
}

TEST_F(SnakeFood, placementsInOneSecondRepeatCellAndColour) {
    Snake snake;
    snake.placeFood();
    Node before = snake.food;
    // The same second gives the same seed, and the food already lying there does not count as an
    // occupied cell.
    snake.placeFood();
    EXPECT_EQ(snake.food.x1(), before.x1());
    EXPECT_EQ(snake.food.y1(), before.y1());
    EXPECT_TRUE(snake.food.sameColor(before));
}

TEST_F(SnakeFood, anOccupiedCandidateIsFollowedByTheNextNumbersNotAReseed) {
    std::srand(1700000000);
    int column1 = std::rand() % columns;
    int row1 = std::rand() % rows;
    int column2 = std::rand() % columns;
    int row2 = std::rand() % rows;
    // Were the two candidates equal, the second would be occupied too and the food would go to a
    // third, which the checks below do not work out.
    ASSERT_FALSE(column1 == column2 && row1 == row2);

    Snake snake;
    fill(snake.body, std::vector<segments::Cell>{{'R', 10 * column1, 20 + 10 * row1}});
    // Seeding again within the same second would bring back the occupied cell each time, so the
    // search has to carry on with the numbers that follow.
    snake.placeFood();
    EXPECT_EQ(snake.food.x1(), 10 * column2);
    EXPECT_EQ(snake.food.y1(), 20 + 10 * row2);
}

TEST_F(SnakeFood, placeFoodAlwaysLandsOnAFreeGridCell) {
    // A body over every other column: half the board is taken.
    Snake snake;
    for (int column = 0; column < columns; column += 2)
        for (int row = 0; row < rows; ++row)
            snake.body.push(cellNode('G', 10 * column, 20 + 10 * row));
    for (std::time_t seconds = 0; seconds < 300; ++seconds) {
        fakeclock::pin(1700000000 + seconds);
        // The even columns are full, so a seed whose first column is even has to go past that
        // candidate.
        snake.placeFood();
        ASSERT_TRUE(onGrid(snake.food)) << seconds;
        ASSERT_FALSE(onBody(snake.body, snake.food)) << seconds;
        ASSERT_NE(letterOf(snake.food), 'K');
    }
}

TEST_F(SnakeFood, placeFoodFindsTheLastFreeCellPromptly) {
    // Two opposite corners and one cell inside the board. With a single free cell, a random draw
    // hits it just once in 1368 tries on average.
    const std::pair<int, int> corners[] = {{0, 0}, {35, 37}, {17, 20}};
    for (const auto& freeCell : corners) {
        Snake snake;
        coverBoard(snake.body, {freeCell});
        snake.placeFood();
        EXPECT_EQ(snake.food.x1(), 10 * freeCell.first);
        EXPECT_EQ(snake.food.y1(), 20 + 10 * freeCell.second);
    }
}

TEST_F(SnakeFood, aFullBoardKeepsTheFirstCandidateAndTheGameGoesOn) {
    Snake snake;
    coverBoard(snake.body);
    snake.head = cellNode('K', 0, 20);
    snake.food = cellNode('Y', 200, 200);
    // The steady clock does not go through `time`, so it runs on while the calendar second is
    // pinned.
    auto start = std::chrono::steady_clock::now();
    snake.placeFood();
    auto took = std::chrono::steady_clock::now() - start;
    // With no free cell to find, the food falls back to the first cell drawn, even though a
    // segment lies there.
    std::pair<int, int> first = firstCandidate(1700000000);
    EXPECT_EQ(snake.food.x1(), 10 * first.first);
    EXPECT_EQ(snake.food.y1(), 20 + 10 * first.second);
    EXPECT_TRUE(onGrid(snake.food));
    char color = letterOf(snake.food);
    EXPECT_NE(color, 'K');
    EXPECT_NE(color, '?');
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1000);
}

TEST_F(SnakeFood, whiteFoodDrawsANewTargetColourForTheSwatch) {
    // At each pinned second the target is first set to a colour that second's draw does not
    // give, so that keeping the old one shows.
    for (std::time_t seconds = 0; seconds < 20; ++seconds) {
        SCOPED_TRACE(seconds);
        fakeclock::pin(1700000000 + seconds);
        Snake drawn;
        // A separate snake shows what this second's seed yields without white. Eating draws from
        // the same seed and must reach the same colour.
        drawn.chooseColor(false);
        const char expected = letterOf(drawn.drawnColor);

        Snake snake;
        snake.head = cellNode('K', 100, 100);
        // The body holds each of the six ordinary colours once, so either starting target has a
        // segment to clear.
        fill(snake.body, "RGBYMC");
        snake.food = cellNode('W', 100, 100);
        snake.targetColor = expected == 'R' ? Color{0, 255, 0} : Color{255, 0, 0};
        ASSERT_TRUE(snake.eat(10));
        EXPECT_EQ(letterOf(snake.targetColor), expected);
    }
}
