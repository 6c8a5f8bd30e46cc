#pragma once

#include "Frame.h"

#include <string>
#include <vector>

// One of the game's pictures, decoded by the same image library the game uses, so that a
// test can work out what the window must show where the game draws it.
class Picture {
  public:
    explicit Picture(const std::string& path);
    int width() const { return width_; }
    int height() const { return height_; }
    bool loaded() const { return width_ > 0; }

    // Draws the picture into `frame` with its top left corner at (x, y), blended as the game
    // draws it; pixels it blends over unknown contents stay unknown.
    void drawOnto(Frame& frame, int x, int y) const;
    // The number of pixels the picture covers fully.
    int opaquePixels() const;

  private:
    struct Texel {
        float red, green, blue, alpha; // premultiplied, 0..1
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<Texel> texels_;
};
