#include "Marks.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <array>
#include <iterator>

namespace {

using board::cell;

// A mark as the few rectangles that cover its ink, worked out once from its pixels, so that a
// marked cell costs a handful of filled rectangles.
struct Strokes {
    struct Box {
        int left, top, right, bottom; // right and bottom one past the last pixel
    };
    static constexpr int most = cell * cell / 2; // a chequer, the worst a 10 x 10 mask can need
    std::array<Box, most> boxes{};
    int count = 0;
};

// Each row's runs of ink, a run joined with the one right above it when both span the same
// columns: a plus is three rectangles, a bar one.
Strokes strokesOf(const Mark& mark) {
    Strokes strokes;
    for (int row = 0; row < cell; ++row) {
        const char* line = mark.pixels[row];
        for (int column = 0; column < cell;) {
            if (line[column] != '#') {
                ++column;
                continue;
            }
            int end = column;
            while (end < cell && line[end] == '#')
                ++end;
            bool joined = false;
            for (int k = 0; k < strokes.count && !joined; ++k) {
                Strokes::Box& box = strokes.boxes[k];
                if (box.bottom == row && box.left == column && box.right == end) {
                    box.bottom = row + 1;
                    joined = true;
                }
            }
            if (!joined && strokes.count < Strokes::most)
                strokes.boxes[strokes.count++] = {column, row, end, row + 1};
            column = end;
        }
    }
    return strokes;
}

constexpr std::size_t markCount = std::size(marks::table);

std::array<Strokes, markCount> allStrokes() {
    std::array<Strokes, markCount> all{};
    for (std::size_t i = 0; i < markCount; ++i)
        all[i] = strokesOf(marks::table[i]);
    return all;
}

// The rectangles of `fill`'s mark, or null for a colour without one.
const Strokes* strokesFor(const Color& fill) {
    static const std::array<Strokes, markCount> strokes = allStrokes();
    const Mark* mark = marks::markFor(fill);
    return mark ? &strokes[static_cast<std::size_t>(mark - marks::table)] : nullptr;
}

ALLEGRO_COLOR inkOf(const Color& fill) {
    const Color ink = marks::markFor(fill)->ink;
    return al_map_rgb(static_cast<unsigned char>(ink.red), static_cast<unsigned char>(ink.green),
                      static_cast<unsigned char>(ink.blue));
}

// The gathered marks: room for a whole field of the body's widest mark, six vertices (two
// triangles) a rectangle, kept from one frame to the next so that a tick allocates nothing.
struct Gathered {
    static constexpr int most = board::columns * board::rows * 6 * 6;
    std::array<ALLEGRO_VERTEX, most> vertices;
    int count = 0;
    int lastStart = -1; // where the mark of the cell gathered last begins; -1: none
    int lastX = 0, lastY = 0;
};
Gathered gathered;

void addRectangle(int left, int top, int right, int bottom, ALLEGRO_COLOR ink) {
    const float x1 = static_cast<float>(left), y1 = static_cast<float>(top);
    const float x2 = static_cast<float>(right), y2 = static_cast<float>(bottom);
    const float corners[6][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y1}, {x2, y2}, {x1, y2}};
    for (const auto& corner : corners)
        gathered.vertices[static_cast<std::size_t>(gathered.count++)] =
            ALLEGRO_VERTEX{corner[0], corner[1], 0, 0, 0, ink};
}

} // namespace

void marks::gather(const Color& fill, int x, int y) {
    // A segment on the cell gathered just before hides that one's mark.
    if (gathered.lastStart >= 0 && gathered.lastX == x && gathered.lastY == y)
        gathered.count = gathered.lastStart;
    gathered.lastStart = -1;
    const Strokes* strokes = strokesFor(fill);
    if (!strokes)
        return;
    if (gathered.count + strokes->count * 6 > Gathered::most)
        drawGathered();
    gathered.lastStart = gathered.count;
    gathered.lastX = x;
    gathered.lastY = y;
    const ALLEGRO_COLOR ink = inkOf(fill);
    for (int k = 0; k < strokes->count; ++k) {
        const Strokes::Box& box = strokes->boxes[k];
        addRectangle(x + box.left, y + box.top, x + box.right, y + box.bottom, ink);
    }
}

void marks::drawGathered() {
    if (gathered.count > 0)
        al_draw_prim(gathered.vertices.data(), nullptr, nullptr, 0, gathered.count,
                     ALLEGRO_PRIM_TRIANGLE_LIST);
    gathered.count = 0;
    gathered.lastStart = -1;
}

void marks::draw(const Color& fill, int x, int y) {
    const Strokes* own = strokesFor(fill);
    if (!own)
        return;
    const ALLEGRO_COLOR ink = inkOf(fill);
    for (int k = 0; k < own->count; ++k) {
        const Strokes::Box& box = own->boxes[k];
        al_draw_filled_rectangle(static_cast<float>(x + box.left), static_cast<float>(y + box.top),
                                 static_cast<float>(x + box.right),
                                 static_cast<float>(y + box.bottom), ink);
    }
}
