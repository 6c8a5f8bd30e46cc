#pragma once

// The recording stand-in for Allegro. Tests link the game's objects against these definitions of
// the library's functions instead of the real library: every call that draws, shows or waits is
// appended to a log that a test reads back.

#include <allegro5/allegro.h>

#include <string>
#include <vector>

namespace standin {

// One recorded library call. `numbers` holds its numeric arguments in order (coordinates,
// seconds, ...); `r`, `g`, `b` the colour it was given, as 0..255 channels; `text` a string
// argument (a file name, a formatted text).
struct Call {
    std::string name;
    std::vector<double> numbers;
    int r = -1, g = -1, b = -1;
    std::string text;
};

// Everything recorded since the last reset().
std::vector<Call>& calls();

// Forgets every recorded call and every scripted behaviour.
void reset();

// The calls named `name`, in order.
std::vector<Call> callsNamed(const std::string& name);

} // namespace standin
