/*
 * Counts the heap allocations of a moving snake. The Allegro calls defined here stand in for the
 * library's, so drawing adds no allocations and the rectangles can be counted. A move is expected
 * to allocate nothing, and eating one node for the new segment.
 */
#include "AllocationCounter.h"
#include "Snake.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

// Drawing stubs that only count, so that this binary's allocation counts are the model's own.
namespace {
int rectanglesDrawn = 0;

Node cellAt(int x1, int y1, int red, int green, int blue) {
    Node node;
    node.setColor(red, green, blue);
    node.setX1(x1);
    node.setY1(y1);
    node.setX2(x1 + 10);
    node.setY2(y1 + 10);
    return node;
}
} // namespace

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    ALLEGRO_COLOR color;
    color.r = r / 255.0f;
    color.g = g / 255.0f;
    color.b = b / 255.0f;
    color.a = 1.0f;
    return color;
}

void al_draw_filled_rectangle(float, float, float, float, ALLEGRO_COLOR) {
    ++rectanglesDrawn;
}

int al_draw_prim(const void*, const ALLEGRO_VERTEX_DECL*, ALLEGRO_BITMAP*, int start, int end,
                 int) {
    return end - start;
}

TEST(MoveAllocation, aTickThatDoesNotGrowAllocatesNothing) {
    Snake snake;
    snake.head = cellAt(300, 200, 73, 163, 14);
    // The segments run from x = 0 to x = 290, and the last one pushed is the front, right beside
    // the head at 300.
    for (int i = 0; i < 30; ++i)
        snake.body.push(cellAt(300 - 10 * (30 - i), 200, 255, 0, 0));
    snake.food = cellAt(0, 390, 0, 255, 0);
    rectanglesDrawn = 0;

    long long before = allocations::made();
    // The snake is built before the count is read, so its 30 pushes are left out. The food lies
    // far enough away that three moves can't reach it.
    for (int t = 0; t < 3; ++t) {
        ASSERT_FALSE(snake.collides());
        ASSERT_FALSE(snake.eat(20));
        snake.move(1);
    }
    EXPECT_EQ(allocations::made() - before, 0);
    // Three moves draw 30 segments each, which shows that the body really was moved and drawn
    // while nothing was allocated.
    EXPECT_EQ(rectanglesDrawn, 90);
}

TEST(MoveAllocation, growingAllocatesTheOneNewSegmentOnly) {
    Snake snake;
    snake.head = cellAt(100, 100, 73, 163, 14);
    snake.body.push(cellAt(90, 100, 0, 0, 255));
    snake.food = cellAt(100, 100, 255, 0, 255);

    long long before = allocations::made();
    ASSERT_TRUE(snake.eat(10));
    snake.move(3);
    EXPECT_EQ(allocations::made() - before, 1);
}
