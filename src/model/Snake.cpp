#include "Snake.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

namespace {

const int cell = 10;

// Moves `node`'s rectangle one cell in `direction` (0 up, 1 down, 2 left, 3 right).
void step(Node& node, int direction) {
    int dx = 0;
    int dy = 0;
    switch (direction) {
    case 0:
        dy = -cell;
        break;
    case 1:
        dy = cell;
        break;
    case 2:
        dx = -cell;
        break;
    case 3:
        dx = cell;
        break;
    default:
        break;
    }
    node.setX1(node.x1() + dx);
    node.setY1(node.y1() + dy);
    node.setX2(node.x2() + dx);
    node.setY2(node.y2() + dy);
}

bool sameRectangle(const Node& a, const Node& b) {
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

// Draws one body segment in its own colour.
void drawSegment(const Node& segment) {
    ALLEGRO_COLOR color = al_map_rgb(static_cast<unsigned char>(segment.red()),
                                     static_cast<unsigned char>(segment.green()),
                                     static_cast<unsigned char>(segment.blue()));
    al_draw_filled_rectangle(static_cast<float>(segment.x1()), static_cast<float>(segment.y1()),
                             static_cast<float>(segment.x2()), static_cast<float>(segment.y2()),
                             color);
}

} // namespace

void Snake::move(int direction) {
    Node vacated = head;
    step(head, direction);
    this->direction = direction;
    if (body.isEmpty())
        return;
    // The front takes the cell the head has just left, every other segment its predecessor's.
    // Each segment is drawn as soon as it has moved, front to tail, so that where two segments
    // share a cell the one nearer the tail is seen; one walk of the body does both.
    body.shiftRectangles(vacated, drawSegment);
}

bool Snake::collides() {
    Node segment;
    for (bool more = body.first(segment); more; more = body.next(segment))
        if (sameRectangle(segment, head))
            return true;
    // One cell beyond the right, bottom and left edges, or up in the status bar.
    return head.x2() == 370 || head.y2() == 410 || head.x1() == -10 || head.y1() == 10;
}
