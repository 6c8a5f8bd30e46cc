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

} // namespace

void marks::draw(const Color& fill, int x, int y) {
    static const std::array<Strokes, markCount> strokes = allStrokes();
    const Mark* mark = markFor(fill);
    if (!mark)
        return;
    const Strokes& own = strokes[static_cast<std::size_t>(mark - table)];
    const ALLEGRO_COLOR ink = al_map_rgb(static_cast<unsigned char>(mark->ink.red),
                                         static_cast<unsigned char>(mark->ink.green),
                                         static_cast<unsigned char>(mark->ink.blue));
    for (int k = 0; k < own.count; ++k) {
        const Strokes::Box& box = own.boxes[k];
        al_draw_filled_rectangle(static_cast<float>(x + box.left), static_cast<float>(y + box.top),
                                 static_cast<float>(x + box.right),
                                 static_cast<float>(y + box.bottom), ink);
    }
}
