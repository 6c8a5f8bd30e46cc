#include "Snake.h"

#include "Marks.h"

namespace {

// Moves `node`'s rectangle one cell in `direction`.
void step(Node& node, int direction) {
    int dx = 0;
    int dy = 0;
    switch (direction) {
    case direction::up:
        dy = -board::cell;
        break;
    case direction::down:
        dy = board::cell;
        break;
    case direction::left:
        dx = -board::cell;
        break;
    case direction::right:
        dx = board::cell;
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

} // namespace

void Snake::startGame() {
    score = 0;
    direction = direction::left;
    head.setX1(board::startX);
    head.setY1(board::startY);
    head.setX2(head.x1() + board::cell);
    head.setY2(head.y1() + board::cell);
    head.setColor(colors::head.red, colors::head.green, colors::head.blue);
    placeFood();
    chooseColor(false);
    targetColor = drawnColor;
}

void Snake::emptyBody() {
    Node front;
    while (body.first(front))
        body.removeByColor(front);
}

void Snake::move(int direction) {
    Node vacated = head;
    step(head, direction);
    this->direction = direction;
    if (body.isEmpty())
        return;
    // The front takes the cell the head has just left, every other segment its predecessor's.
    // Each segment is drawn as soon as it has moved, front to tail, so that where two segments
    // share a cell the one nearer the tail is seen; one walk of the body does both.
    body.shiftRectangles(vacated, [this](const Node& segment) { drawSegment(segment); });
    drawMarks();
}

void Snake::drawBody() const {
    body.forEach([this](const Node& segment) { drawSegment(segment); });
    drawMarks();
}

void Snake::drawSegment(const Node& segment) const {
    segment.draw();
    if (marked)
        segment.gatherMark();
}

// The body's marks over its fills, in one drawing call.
void Snake::drawMarks() const {
    if (marked)
        marks::drawGathered();
}

bool Snake::collides() {
    Node segment;
    for (bool more = body.first(segment); more; more = body.next(segment))
        if (sameRectangle(segment, head))
            return true;
    // One cell beyond the right, bottom and left edges, or up in the status bar.
    return head.x2() == board::fieldRight + board::cell ||
           head.y2() == board::fieldBottom + board::cell ||
           head.x1() == board::fieldLeft - board::cell ||
           head.y1() == board::fieldTop - board::cell;
}
