// Telling two game frames apart from what each drew, so that only what changed need be shown.

#include "FrameContent.h"

namespace {

// Records a frame as a grid of cell colours plus a short list of other things, then compares two
// such records. A frame starts with clear(), then paint() and add() fill it, and changesSince()
// reads it against an earlier one. Nodes that fill exactly one cell go to the grid, and the rest
// join the list as a box and a digest. Once either list has overflowed, the comparison falls back
// to the whole game.
constexpr GameBox wholeGame{0, 0, board::width, board::height};

// A colour as one number.
std::uint32_t packed(int red, int green, int blue) {
    return static_cast<std::uint32_t>((red & 0xff) << 16 | (green & 0xff) << 8 | (blue & 0xff));
}

// A 64-bit FNV-1a digest: two different texts drawn in the same box are told apart.
std::uint64_t digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Through unsigned char, so a byte above 127 is not sign-extended into the upper bits of
        // the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The cell whose place `node` fills exactly, as its index; -1 when it fills no single cell.
int cellOf(const Node& node) {
    const int column = (node.x1() - board::fieldLeft) / board::cell;
    const int row = (node.y1() - board::fieldTop) / board::cell;
    // The lower bounds matter because division truncates towards zero: a node just left of the
    // field would otherwise get column 0.
    const bool aligned = node.x1() >= board::fieldLeft && node.y1() >= board::fieldTop &&
                         (node.x1() - board::fieldLeft) % board::cell == 0 &&
                         (node.y1() - board::fieldTop) % board::cell == 0;
    const bool oneCell =
        node.x2() - node.x1() == board::cell && node.y2() - node.y1() == board::cell;
    if (!aligned || !oneCell || column >= board::columns || row >= board::rows)
        return -1;
    return row * board::columns + column;
}

GameBox boxOfCells(int row, int fromColumn, int toColumn) {
    return {board::fieldLeft + fromColumn * board::cell, board::fieldTop + row * board::cell,
            board::fieldLeft + toColumn * board::cell, board::fieldTop + (row + 1) * board::cell};
}

} // namespace

void FrameContent::clear() {
    // cellLook is not reset here; it keeps its value until setCellLook() is called.
    cells.fill(packed(colors::field.red, colors::field.green, colors::field.blue));
    thingCount = 0;
    overflowed = false;
}

void FrameContent::paint(const Node& node) {
    const int cell = cellOf(node);
    if (cell >= 0) {
        // A later node on the same cell replaces the earlier colour, so the last one painted
        // counts.
        cells[static_cast<std::size_t>(cell)] = packed(node.red(), node.green(), node.blue());
        return;
    }
    const std::uint32_t colour = packed(node.red(), node.green(), node.blue());
    // The view points at a local, which is enough because add() digests the bytes before
    // returning.
    add({node.x1(), node.y1(), node.x2(), node.y2()},
        std::string_view(reinterpret_cast<const char*>(&colour), sizeof colour));
}

void FrameContent::add(const GameBox& box, std::string_view what) {
    if (thingCount == mostThings) {
        overflowed = true;
        return;
    }
    things[static_cast<std::size_t>(thingCount++)] = {box, digest(what)};
}

void FrameContent::changesSince(const FrameContent& before, std::vector<GameBox>& boxes) const {
    if (overflowed || before.overflowed) {
        boxes.push_back(wholeGame);
        return;
    }
    changedCells(before, boxes);
    // Both directions are needed: a thing that moved gives its old box here and its new one from
    // the next call.
    thingsMissing(before, *this, boxes);
    thingsMissing(*this, before, boxes);
}

void FrameContent::changedCells(const FrameContent& before, std::vector<GameBox>& boxes) const {
    const bool lookChanged = cellLook != before.cellLook;
    for (int row = 0; row < board::rows; ++row) {
        int runStart = -1;
        // Runs one step past the last column, where `changed` is false without reading `cells`, to
        // close a run that reaches the edge. With columns 3 and 4 changed, the run starts at 3 and
        // closes at 5, the exclusive end.
        for (int column = 0; column <= board::columns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * board::columns + column);
            const bool changed =
                column < board::columns && (lookChanged || cells[at] != before.cells[at]);
            if (changed && runStart < 0)
                runStart = column;
            if (!changed && runStart >= 0) {
                boxes.push_back(boxOfCells(row, runStart, column));
                runStart = -1;
            }
        }
    }
}

void FrameContent::thingsMissing(const FrameContent& from, const FrameContent& other,
                                 std::vector<GameBox>& boxes) {
    for (int i = 0; i < from.thingCount; ++i) {
        const Thing& thing = from.things[static_cast<std::size_t>(i)];
        if (!other.has(thing))
            boxes.push_back(thing.box);
    }
}

// Searches the whole list, so the order in which things were drawn makes no difference.
bool FrameContent::has(const Thing& thing) const {
    for (int i = 0; i < thingCount; ++i)
        if (things[static_cast<std::size_t>(i)] == thing)
            return true;
    return false;
}
