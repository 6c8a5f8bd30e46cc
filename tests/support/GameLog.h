#pragma once

// Reading the recording stand-in's log as a game shows it: the frames built by ticks, game by
// game, the described calls, and counts of lines.

#include "AllegroStandin.h"
#include "Rgb.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// True when the call was given this colour.
bool hasColour(const standin::Call& call, const Rgb& colour);

// The frames of the log that were built by ticks: each holds the clear to the field's colour.
std::vector<standin::Frame> gameFrames();
// The same, one list for each game: a game begins where its timer is created.
std::vector<std::vector<standin::Frame>> gameFramesOfEachGame();

// The calls of the log from the first call named `name` on (all of them when there is none).
std::vector<std::string> describedFrom(const std::string& name);

// How many of `lines` are `line`.
int countOf(const std::vector<std::string>& lines, const std::string& line);
// How many calls of the whole log read as `line`.
int countInLog(const std::string& line);

// Shorthands for a described call.
std::string bitmapAt(const std::string& file, int x, int y);
// True when the picture loaded from `file` was drawn anywhere in the log.
bool drawn(const std::string& file);

// The log from the first line equal to `line`, `count` lines long (fewer at the end of the log).
std::vector<std::string> linesFrom(const std::string& line, std::size_t count);

// The speed of every game started, from its timer's period.
std::vector<int> gameSpeeds();

// The start picture with a star on every speed button from 15 up to `speed`, described.
std::vector<std::string> starsUpTo(int speed);

// A cell by its top left corner, in window pixels.
struct Cell {
    int x1, y1;
    bool operator==(const Cell& other) const { return x1 == other.x1 && y1 == other.y1; }
};
std::ostream& operator<<(std::ostream& out, const Cell& cell);

// Where the head was drawn in a frame: the rectangle in the head's colour; far off the board
// when there is none.
Cell headIn(const standin::Frame& frame);
