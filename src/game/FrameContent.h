#pragma once

#include "Board.h"
#include "Node.h"
#include "Viewport.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// What a game frame showed, as far as telling two frames apart needs: the colour of every cell
// of the field, how the cells' marks were drawn, and each other thing drawn (a status-bar text,
// the swatch, a node beyond the field) with its box. Filled as the frame is drawn; compared with
// the frame shown before, it gives the boxes whose pixels may differ.
class FrameContent {
  public:
    // A new frame: every cell the field's colour, nothing else drawn.
    void clear();
    // A node filled over what it covers: a cell of the field, or a thing of its own elsewhere.
    void paint(const Node& node);
    // Something drawn in `box`, told apart from other things there by `what` (its text, its
    // colour written out).
    void add(const GameBox& box, std::string_view what);
    // How the cells' marks are drawn: a change redraws every cell.
    void setCellLook(int look) { cellLook = look; }

    // Appends the boxes whose pixels may differ between `before` and this frame: whole rows of
    // changed cells joined side by side, and the boxes of things drawn in one frame and not in
    // the other. Nothing for two frames that show the same.
    void changesSince(const FrameContent& before, std::vector<GameBox>& boxes) const;

  private:
    // A thing drawn besides the cells, told apart by its box and a digest of what it was.
    struct Thing {
        GameBox box;
        std::uint64_t what;

        bool operator==(const Thing& other) const { return box == other.box && what == other.what; }
    };
    // Room for the status bar's texts, the swatch and the head beyond the field, and more.
    static constexpr int mostThings = 16;

    // The changed cells, a run of them along each row as one box.
    void changedCells(const FrameContent& before, std::vector<GameBox>& boxes) const;
    // The things of `from` that `other` lacks, as boxes.
    static void thingsMissing(const FrameContent& from, const FrameContent& other,
                              std::vector<GameBox>& boxes);
    bool has(const Thing& thing) const;

    std::array<std::uint32_t, board::columns * board::rows> cells{};
    std::array<Thing, mostThings> things{};
    int thingCount = 0;
    bool overflowed = false; // more things than room: every box counts as changed
    int cellLook = 0;
};
