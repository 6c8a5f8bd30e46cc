/*
 * Builds one closed loop over the field's cells and uses it to place and steer a snake. The
 * constructor fills the visiting order, then derives from it each cell's step to its successor.
 * Laying a snake reads the order, while steering looks up the step by the head's pixel position.
 */
#include "FieldTour.h"

namespace {
constexpr int up = 0, down = 1, left = 2, right = 3;
}

FieldTour::FieldTour() {
    int length = 0;
    auto visit = [&](int column, int row) { path[length++] = row * columns + column; };
    for (int column = 0; column < columns; ++column)
        visit(column, 0);
    // Odd rows run leftwards and even rows rightwards; with 38 rows the last, row 37, ends at
    // column 1, next to the free column 0.
    for (int row = 1; row < rows; ++row)
        for (int i = 0; i < columns - 1; ++i)
            visit(row % 2 == 1 ? columns - 1 - i : 1 + i, row);
    for (int row = rows - 1; row >= 1; --row)
        visit(0, row);
    for (int i = 0; i < cells; ++i) {
        const int from = path[i], to = path[(i + 1) % cells];
        const int dx = to % columns - from % columns, dy = to / columns - from / columns;
        direction[from] = dy < 0 ? up : dy > 0 ? down : dx < 0 ? left : right;
    }
}

void FieldTour::placeOn(Node& node, int cell) {
    node.setX1(10 * (cell % columns));
    node.setY1(20 + 10 * (cell / columns));
    node.setX2(node.x1() + 10);
    node.setY2(node.y1() + 10);
}

void FieldTour::lay(Snake& snake, int length) const {
    static const int colours[6][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                      {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    Node segment;
    while (snake.body.first(segment))
        snake.body.removeByColor(segment);
    // The head goes on tour cell `length`; segment i (0 = front) on cell length - 1 - i, so the
    // tail is pushed first.
    const int headAt = length % cells;
    placeOn(snake.head, path[headAt]);
    snake.head.setColor(73, 163, 14);
    for (int i = length - 1; i >= 0; --i) {
        // Adding cells before the second remainder keeps the index from going negative: length
        // 1368 puts the head at 0 and segment 0 at 1367.
        placeOn(segment, path[((headAt - 1 - i) % cells + cells) % cells]);
        segment.setColor(colours[i % 6][0], colours[i % 6][1], colours[i % 6][2]);
        snake.body.push(segment);
    }
    snake.food.setX1(-100);
    snake.food.setY1(-100);
    snake.food.setX2(-90);
    snake.food.setY2(-90);
    snake.food.setColor(255, 0, 0);
    snake.direction = directionFrom(snake.head);
}

int FieldTour::directionFrom(const Node& head) const {
    // A head at x 350, y 20 gives index 35, whose step is down.
    return direction[(head.y1() - 20) / 10 * columns + head.x1() / 10];
}
