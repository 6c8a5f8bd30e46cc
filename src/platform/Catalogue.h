#pragma once

// What makes a message catalogue (a compiled .mo file) safe to hand to gettext, and a
// translation safe to fill in: the C library trusts both, and a damaged file or a translation
// that takes other arguments than the English would crash the program.

#include <optional>
#include <string>
#include <vector>

// Whether the file at `path` is a regular file whose header and tables hold: every table and
// every string it points to lies inside the file, each string ends where its length says.
bool catalogueHolds(const std::string& path);

// The arguments a printf pattern takes, in order, each by its kind ("d" for any int, "ld",
// "s", "f"...); nothing when a conversion is not one printf reads soundly.
std::optional<std::vector<std::string>> conversionsOf(const char* pattern);
