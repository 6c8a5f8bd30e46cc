#pragma once

#include "Board.h"

#include <array>
#include <optional>

// A pixel of the game's own picture, 0..width-1 across and 0..height-1 down.
struct GamePoint {
    int x, y;
};

// A rectangle of game pixels, right and bottom edges excluded.
struct GameBox {
    int left, top, right, bottom;

    bool operator==(const GameBox& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

// A rectangle of window pixels, right and bottom edges excluded, as a filled rectangle is drawn.
struct WindowBox {
    int left, top, right, bottom;

    bool isEmpty() const { return right <= left || bottom <= top; }
};

// Where the game's picture sits in a window of any size: magnified by the largest whole number
// that fits and centred, the rest of the window black. Every game pixel becomes an exact
// scale x scale block of window pixels, so nothing blurs and nothing lands on half a pixel. A
// window smaller than the game (some compositors ignore its smallest size) shows it whole all
// the same, shrunk to fit and centred.
class Viewport {
  public:
    // Lays the game out in a window of `width` x `height` pixels.
    void fit(int width, int height);

    // A whole number from 1 up, or a fraction below 1 in a window smaller than the game.
    double scale() const { return scale_; }
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // The size the game is shown at, in window pixels.
    int shownWidth() const { return shownWidth_; }
    int shownHeight() const { return shownHeight_; }

    // True when the window is just the game's size: nothing to magnify, shift or paint around.
    bool isPlain() const;
    // True when some of the window lies outside the game.
    bool hasBorders() const;
    // The game pixel under a window pixel; nothing on the black border around the game.
    std::optional<GamePoint> toGame(int x, int y) const;
    // True when every game pixel is a whole block of window pixels: not shrunk.
    bool isWholeScale() const { return scale_ >= 1; }
    // The window pixels a box of game pixels covers, at a whole scale.
    WindowBox toWindow(const GameBox& box) const;
    // The black strips around the game, left, right, top and bottom; some may be empty.
    std::array<WindowBox, 4> borders() const;

    // The largest whole scale, at least 1, at which the game fits in `width` x `height` pixels.
    static int largestScaleWithin(int width, int height);

  private:
    double scale_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int windowWidth_ = board::width;
    int windowHeight_ = board::height;
    int shownWidth_ = board::width;
    int shownHeight_ = board::height;
};
