#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// The whole number `text` holds, written in digits alone (no sign, no space, no fraction), when it
// lies from `lowest` to `highest`; nothing otherwise. What a player writes in an option, a file
// or a desktop setting is read by it, so that all of them refuse the same things.
inline std::optional<int> wholeNumberIn(std::string_view text, int lowest, int highest) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}
