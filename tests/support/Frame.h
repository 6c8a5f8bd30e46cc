#pragma once

#include "Rgb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A rectangle of pixels, as read from the window or as a test expects it.
class Frame {
  public:
    struct Box {
        int x1, y1, x2, y2; // x2, y2 one past the last pixel, as the game draws rectangles
    };

    Frame() = default;
    Frame(int width, int height, Rgb fill = {});
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    void set(int x, int y, Rgb colour) { pixels_[static_cast<size_t>(y * width_ + x)] = colour; }
    // An expected frame may leave pixels open where the game draws over undefined contents.
    bool known(int x, int y) const { return known_[static_cast<size_t>(y * width_ + x)]; }
    void setKnown(int x, int y, bool known) { known_[static_cast<size_t>(y * width_ + x)] = known; }
    bool empty() const { return pixels_.empty(); }

    // The smallest box holding every pixel of the colour, if there is one.
    std::optional<Box> boundsOf(Rgb colour) const;
    // How many pixels of the box have the colour.
    int count(Rgb colour, Box box) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
    std::vector<bool> known_;
};

// Compares the known pixels of `expected` with `actual`, allowing `tolerance` per channel for
// the renderer's rounding; empty when they match, else the count and the first few mismatches.
std::string differences(const Frame& actual, const Frame& expected, int tolerance = 2);
