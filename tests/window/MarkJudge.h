#pragma once

// Judges the colours' marks as a player sees them in captured frames: each cell of the board,
// the target swatch and the start screen's legend is read as a fill and a pattern of ink pixels,
// and the patterns are then held to what a colour-blind player needs, in normal vision, in
// greyscale and under the three dichromacies (the Machado, Oliveira and Fernandes 2009
// matrices of severity 1, applied in linear RGB).

#include "Frame.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace markjudge {

constexpr int cell = 10;
using Pattern = std::array<bool, cell * cell>; // true where the cell shows ink

// One cell as read: its fill, where ink shows, and the ink's colour (the mean of its pixels).
struct Reading {
    Rgb fill;
    Pattern ink{};
    Rgb inkColour;
    int inkPixels = 0;
};

// The cell whose top left corner is (x, y), its fill taken from that corner; pixels further
// than a renderer's rounding from the fill are ink.
Reading read(const Frame& frame, int x, int y);

// How colours look under one condition, as linear RGB is turned to what the eye is left with.
enum class Condition { normal, greyscale, protanopia, deuteranopia, tritanopia };
constexpr Condition conditions[] = {Condition::normal, Condition::greyscale, Condition::protanopia,
                                    Condition::deuteranopia, Condition::tritanopia};
std::string nameOf(Condition condition);
Rgb simulate(Rgb colour, Condition condition);
// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrast(Rgb a, Rgb b);

// Everything read during a game and on its start screen, by the colour a cell is filled with.
struct Observations {
    std::map<std::string, std::vector<Reading>> board;  // "r,g,b" -> every field cell read
    std::map<std::string, std::vector<Reading>> swatch; // the target square's inner cell
    std::map<std::string, Reading> legend;              // the start screen's food cells
    std::optional<Reading> head;                        // the head's cell, once
};

std::string keyOf(Rgb colour);

// What is wrong with the marks seen; empty when every colour decision can be made by shape in
// every condition: one pattern a colour, no pattern shared, ink at least 3:1 against its fill,
// the swatch and the legend as the board, the head plain.
std::vector<std::string> judge(const Observations& seen);

} // namespace markjudge
