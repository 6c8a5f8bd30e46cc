#pragma once

#include <string>

// A colour as the tests see it: three channels 0..255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    constexpr bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    constexpr bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// "(red, green, blue)", for a test's message.
inline std::string toString(const Rgb& colour) {
    return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}
