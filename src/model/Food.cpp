#include "Snake.h"

#include <cstdlib>
#include <ctime>

namespace {

using board::cell;
using board::columns;
using board::rows;
const int cells = columns * rows;

// Points for one food at `speed`; a speed the start screen does not offer earns nothing.
int pointsFor(int speed) {
    const board::Level* level = board::levelFor(speed);
    return level ? level->points : 0;
}

bool sameColor(const Color& a, const Color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void seedFromClock() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// Index of the grid cell whose top-left corner is (x1, y1), or -1 when that is not a grid cell.
int cellIndex(int x1, int y1) {
    const int left = x1 - board::fieldLeft;
    const int top = y1 - board::fieldTop;
    int column = left / cell;
    int row = top / cell;
    if (left % cell != 0 || top % cell != 0 || column < 0 || column >= columns || row < 0 ||
        row >= rows)
        return -1;
    return row * columns + column;
}

// Marks the grid cells that body segments cover, in one walk of the body.
void markBody(Chain& body, bool (&occupied)[cells]) {
    Node segment;
    for (bool more = body.first(segment); more; more = body.next(segment)) {
        int index = cellIndex(segment.x1(), segment.y1());
        if (index >= 0)
            occupied[index] = true;
    }
}

// The next random candidate cell, continuing the generator's sequence.
int drawCandidate() {
    int column = std::rand() % columns;
    int row = std::rand() % rows;
    return row * columns + column;
}

// The first free cell at or after `start`, wrapping round the grid; -1 when none is free.
int scanForFree(const bool (&occupied)[cells], int start) {
    for (int offset = 0; offset < cells; ++offset) {
        int index = (start + offset) % cells;
        if (!occupied[index])
            return index;
    }
    return -1;
}

// Random candidates drawn before giving up on chance: after that many misses the board is all
// but full and a scan finds the free cell, so that placing takes microseconds. With a tenth of
// the board free, 256 misses in a row happen less than once in 10^11 placements.
const int randomTries = 256;

// A free cell for the food: random candidates first, then a scan from the last candidate. A full
// board keeps the first candidate.
int chooseCell(const bool (&occupied)[cells]) {
    int first = drawCandidate();
    int candidate = first;
    for (int tries = 1; occupied[candidate] && tries < randomTries; ++tries)
        candidate = drawCandidate();
    if (!occupied[candidate])
        return candidate;
    int free = scanForFree(occupied, candidate);
    return free >= 0 ? free : first;
}

} // namespace

void Snake::placeFood() {
    seedFromClock();
    bool occupied[cells] = {};
    markBody(body, occupied);
    int index = chooseCell(occupied);
    int x = board::fieldLeft + cell * (index % columns);
    int y = board::fieldTop + cell * (index / columns);
    food.setX1(x);
    food.setY1(y);
    food.setX2(x + cell);
    food.setY2(y + cell);
    chooseColor(true);
    food.setColor(drawnColor.red, drawnColor.green, drawnColor.blue);
}

void Snake::chooseColor(bool allowWhite) {
    seedFromClock();
    for (;;) {
        drawnColor.red = std::rand() % 2 == 1 ? 255 : 0;
        drawnColor.green = std::rand() % 2 == 1 ? 255 : 0;
        drawnColor.blue = std::rand() % 2 == 1 ? 255 : 0;
        bool black = sameColor(drawnColor, colors::black);
        bool white = sameColor(drawnColor, colors::white);
        if (!black && (allowWhite || !white))
            return;
    }
}

bool Snake::eat(int speed) {
    int bonus = pointsFor(speed);
    clearedCount = 0;
    if (food.x1() != head.x1() || food.y1() != head.y1())
        return false;
    bool white = food.red() == colors::white.red && food.green() == colors::white.green &&
                 food.blue() == colors::white.blue;
    if (white) {
        Node target;
        target.setColor(targetColor.red, targetColor.green, targetColor.blue);
        while (body.removeByColor(target))
            ++clearedCount;
        chooseColor(false);
        targetColor = drawnColor;
    } else {
        body.push(food);
    }
    score += bonus * clearedCount + bonus;
    placeFood();
    return true;
}
