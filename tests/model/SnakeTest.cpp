#include "Snake.h"
#include "AllegroStandin.h"
#include "Segments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using segments::Cell;
using segments::cellNode;
using segments::fill;
using segments::letterOf;
using segments::letters;

namespace {

void placeHead(Snake& snake, int x1, int y1) {
    snake.head = cellNode('K', x1, y1);
    snake.head.setColor(73, 163, 14);
}

// What the player sees of row `y1` from x = `fromX` to `toX` after the frame's body drawing: the
// colour of the rectangle drawn last on each cell, '.' for none.
std::string visibleRow(int y1, int fromX, int toX) {
    std::string row;
    for (int x = fromX; x <= toX; x += 10) {
        char seen = '.';
        for (const standin::Call& call : standin::callsNamed("al_draw_filled_rectangle"))
            if (call.numbers[0] == x && call.numbers[1] == y1)
                seen = letterOf(call.r, call.g, call.b);
        row += seen;
    }
    return row;
}

// One tick's model steps as the play loop runs them, with the frame's drawing log fresh.
void tick(Snake& snake, int direction, int speed = 10) {
    standin::reset();
    ASSERT_FALSE(snake.collides());
    snake.eat(speed);
    snake.move(direction);
}

struct CollisionCase {
    const char* name;
    int x1, y1;
    std::vector<Cell> body;
    bool collides;
};

} // namespace

TEST(SnakeCollides, atTheEdgesAndOnTheBody) {
    const std::vector<Cell> line = {{'R', 90, 100}, {'G', 80, 100}, {'C', 70, 100}};
    const CollisionCase cases[] = {
        {"right column", 350, 100, {}, false},
        {"left column", 0, 100, {}, false},
        {"top row", 100, 20, {}, false},
        {"bottom row", 100, 390, {}, false},
        {"bottom right corner", 350, 390, {}, false},
        {"one cell beyond the right edge", 360, 100, {}, true},
        {"one cell beyond the left edge", -10, 100, {}, true},
        {"in the status bar", 100, 10, {}, true},
        {"one cell beyond the bottom edge", 100, 400, {}, true},
        {"on the front segment", 90, 100, line, true},
        {"on the tail, whatever its colour", 70, 100, line, true},
        {"beside the body", 90, 110, line, false},
    };
    for (const CollisionCase& one : cases) {
        Snake snake;
        placeHead(snake, one.x1, one.y1);
        fill(snake.body, one.body);
        EXPECT_EQ(snake.collides(), one.collides) << one.name;
    }
}

TEST(SnakeCollides, notOnTheCellTheTailHasJustLeft) {
    Snake snake;
    placeHead(snake, 100, 70);
    fill(snake.body, {{'R', 90, 70}, {'G', 90, 80}, {'B', 100, 80}});
    snake.move(1); // down, into the tail's cell as the tail moves on
    EXPECT_EQ(snake.head.y1(), 80);
    EXPECT_FALSE(snake.collides());
}

struct StepCase {
    int direction;
    int headX1, headY1;
};

TEST(SnakeMove, stepsTheHeadAndTheBodyFollowsInEveryDirection) {
    const StepCase cases[] = {{0, 180, 180}, {1, 180, 200}, {2, 170, 190}, {3, 190, 190}};
    for (const StepCase& one : cases) {
        Snake snake;
        placeHead(snake, 180, 190);
        fill(snake.body, {{'G', 190, 190}, {'G', 200, 190}, {'B', 200, 200}});
        standin::reset();
        snake.move(one.direction);

        EXPECT_EQ(snake.direction, one.direction);
        EXPECT_EQ(snake.head.x1(), one.headX1) << one.direction;
        EXPECT_EQ(snake.head.y1(), one.headY1) << one.direction;
        EXPECT_EQ(snake.head.x2(), one.headX1 + 10) << one.direction;
        EXPECT_EQ(snake.head.y2(), one.headY1 + 10) << one.direction;
        EXPECT_EQ(letters(snake.body), "GGB");

        // Drawn front to tail: the front on the head's old cell, each other on its predecessor's.
        std::vector<standin::Call> drawn = standin::callsNamed("al_draw_filled_rectangle");
        ASSERT_EQ(drawn.size(), 3u) << one.direction;
        const double cells[3][4] = {
            {180, 190, 190, 200}, {190, 190, 200, 200}, {200, 190, 210, 200}};
        const char colors[] = "GGB";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(drawn[i].numbers, std::vector<double>(cells[i], cells[i] + 4))
                << one.direction << " segment " << i;
            EXPECT_EQ(letterOf(drawn[i].r, drawn[i].g, drawn[i].b), colors[i]);
        }
    }
}

TEST(SnakeMove, withAnEmptyBodyOnlyStepsTheHead) {
    Snake snake;
    placeHead(snake, 180, 190);
    standin::reset();
    snake.move(0);
    EXPECT_EQ(snake.head.y1(), 180);
    EXPECT_EQ(snake.direction, 0);
    EXPECT_TRUE(standin::calls().empty());
}

TEST(SnakeMove, growthShowsTheNewColourFromTheSecondTick) {
    Snake snake;
    placeHead(snake, 100, 70);
    fill(snake.body, {{'R', 90, 70}, {'G', 80, 70}, {'B', 70, 70}});
    snake.food = cellNode('Y', 100, 70);

    // Row y = 70 from x = 70 to 130, moving right; n = 4 segments after eating.
    tick(snake, 3);
    EXPECT_EQ(letters(snake.body), "YRGB");
    EXPECT_EQ(visibleRow(70, 70, 130), ".BGR...") << "tick 0: the new colour is hidden";
    const char* later[] = {"..BGY..", "...BRY.", "...BGRY"};
    for (int t = 1; t <= 3; ++t) {
        standin::reset();
        snake.move(3);
        EXPECT_EQ(visibleRow(70, 70, 130), later[t - 1]) << "tick " << t;
    }
    // From tick n - 1 on the body covers n cells and moves as a whole.
    standin::reset();
    snake.move(3);
    EXPECT_EQ(visibleRow(70, 70, 140), "....BGRY");
}

TEST(SnakeMove, firstFoodShowsAtOnceBehindTheHead) {
    Snake snake;
    placeHead(snake, 100, 70);
    snake.food = cellNode('M', 100, 70);
    tick(snake, 3);
    EXPECT_EQ(visibleRow(70, 90, 110), ".M.");
}

TEST(SnakeMove, closesTheGapsWhiteFoodLeaves) {
    Snake snake;
    placeHead(snake, 100, 70);
    fill(snake.body, {{'R', 90, 70}, {'G', 80, 70}, {'R', 70, 70}, {'B', 60, 70}, {'R', 50, 70}});
    snake.targetColor = {255, 0, 0};
    snake.food = cellNode('W', 100, 70);

    tick(snake, 3);
    EXPECT_EQ(snake.clearedCount, 3);
    EXPECT_EQ(letters(snake.body), "GB");
    // The new front goes behind the head; the blue tail jumps over the freed cells.
    EXPECT_EQ(visibleRow(70, 50, 110), "...B.G.");
    standin::reset();
    snake.move(3);
    EXPECT_EQ(visibleRow(70, 50, 120), ".....BG.");
}

namespace {

// A rectangle as {x1, y1, x2, y2}, as the drawing log keeps it.
std::vector<double> rectangleOf(const Node& node) {
    return {static_cast<double>(node.x1()), static_cast<double>(node.y1()),
            static_cast<double>(node.x2()), static_cast<double>(node.y2())};
}

std::vector<double> rectangleOf(const Cell& cell) {
    return rectangleOf(cellNode(cell.letter, cell.x1, cell.y1));
}

} // namespace

TEST(SnakeMove, theBodyFollowsTheHeadRoundCornersInEveryCoordinate) {
    struct Step {
        int direction;
        Cell head;
        std::vector<Cell> body; // front to tail
    };
    // Up, right, down twice, left twice: every segment turns each corner the head turned, so each
    // of its four coordinates changes along the way.
    const Step steps[] = {
        {0, {'K', 100, 90}, {{'R', 100, 100}, {'G', 90, 100}, {'B', 80, 100}}},
        {3, {'K', 110, 90}, {{'R', 100, 90}, {'G', 100, 100}, {'B', 90, 100}}},
        {1, {'K', 110, 100}, {{'R', 110, 90}, {'G', 100, 90}, {'B', 100, 100}}},
        {1, {'K', 110, 110}, {{'R', 110, 100}, {'G', 110, 90}, {'B', 100, 90}}},
        {2, {'K', 100, 110}, {{'R', 110, 110}, {'G', 110, 100}, {'B', 110, 90}}},
        {2, {'K', 90, 110}, {{'R', 100, 110}, {'G', 110, 110}, {'B', 110, 100}}},
    };
    Snake snake;
    placeHead(snake, 100, 100);
    fill(snake.body, {{'R', 90, 100}, {'G', 80, 100}, {'B', 70, 100}});
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        standin::reset();
        snake.move(step.direction);

        EXPECT_EQ(rectangleOf(snake.head), rectangleOf(step.head));
        const std::vector<Node> body = segments::walk(snake.body);
        const std::vector<standin::Call> drawn = standin::callsNamed("al_draw_filled_rectangle");
        ASSERT_EQ(body.size(), step.body.size());
        ASSERT_EQ(drawn.size(), step.body.size());
        for (std::size_t s = 0; s < body.size(); ++s) {
            const Cell& expected = step.body[s];
            EXPECT_EQ(rectangleOf(body[s]), rectangleOf(expected)) << "segment " << s << " kept";
            EXPECT_EQ(drawn[s].numbers, rectangleOf(expected)) << "segment " << s << " drawn";
            EXPECT_EQ(letterOf(body[s]), expected.letter);
            EXPECT_EQ(letterOf(drawn[s].r, drawn[s].g, drawn[s].b), expected.letter);
        }
    }
}

TEST(SnakeEmptyBody, removesEverySegmentWhateverTheirColours) {
    // As a game after a long one needs: the restart screen empties the body of any length.
    for (const char* body : {"", "R", "RG", "RRRR", "RGBYMCW", "CMYCMYCMYCMY"}) {
        SCOPED_TRACE(body);
        Snake snake;
        fill(snake.body, body);
        snake.emptyBody();
        EXPECT_EQ(letters(snake.body), "");
        EXPECT_TRUE(snake.body.isEmpty());
    }
}
