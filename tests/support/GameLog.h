#pragma once

// Reading the recording stand-in's log as a game shows it: the frames built by ticks, game by
// game, the described calls, and counts of lines.

#include "AllegroStandin.h"
#include "Rgb.h"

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
