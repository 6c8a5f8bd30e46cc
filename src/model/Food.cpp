#include "Snake.h"

#include <cstdlib>
#include <ctime>

namespace {

const int columns = 36;
const int rows = 38;
const int cells = columns * rows;
const int top = 20; // the status bar lies above the playing field
const int cell = 10;

// Points for one food at each speed; a speed the start screen does not offer earns nothing.
int bonusFor(int speed) {
    switch (speed) {
    case 10:
        return 1;
    case 15:
        return 2;
    case 20:
        return 3;
    case 25:
        return 4;
    case 30:
        return 5;
    default:
        return 0;
    }
}

void seedFromClock() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// Index of the grid cell whose top-left corner is (x1, y1), or -1 when that is not a grid cell.
int cellIndex(int x1, int y1) {
    int column = x1 / cell;
    int row = (y1 - top) / cell;
    if (x1 % cell != 0 || (y1 - top) % cell != 0 || column < 0 || column >= columns || row < 0 ||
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
    int x = cell * (index % columns);
    int y = top + cell * (index / columns);
    food.setX1(x);
    food.setY1(y);
    food.setX2(x + cell);
    food.setY2(y + cell);
    drawColor(true);
    food.setColor(drawnColor.red, drawnColor.green, drawnColor.blue);
}

void Snake::drawColor(bool allowWhite) {
    seedFromClock();
    for (;;) {
        drawnColor.red = std::rand() % 2 == 1 ? 255 : 0;
        drawnColor.green = std::rand() % 2 == 1 ? 255 : 0;
        drawnColor.blue = std::rand() % 2 == 1 ? 255 : 0;
        int lit = drawnColor.red + drawnColor.green + drawnColor.blue;
        bool black = lit == 0;
        bool white = lit == 3 * 255;
        if (!black && (allowWhite || !white))
            return;
    }
}

bool Snake::eat(int speed) {
    int bonus = bonusFor(speed);
    clearedCount = 0;
    if (food.x1() != head.x1() || food.y1() != head.y1())
        return false;
    bool white = food.red() == 255 && food.green() == 255 && food.blue() == 255;
    if (white) {
        Node target;
        target.setColor(targetColor.red, targetColor.green, targetColor.blue);
        while (body.removeByColor(target))
            ++clearedCount;
        drawColor(false);
        targetColor = drawnColor;
    } else {
        body.push(food);
    }
    score += bonus * clearedCount + bonus;
    placeFood();
    return true;
}
