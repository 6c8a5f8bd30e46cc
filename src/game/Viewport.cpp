/*
 * Works out where the game's picture lies in a window and converts between the pixels of the two.
 * fit() stores the scale, shown size and offsets, and the const methods only read them, so it must
 * run again after every change of the window's size. Pointer positions go through toGame(),
 * changed boxes the other way through toWindow().
 */
#include "Viewport.h"

#include <algorithm>
#include <cmath>

int Viewport::largestScaleWithin(int width, int height) {
    // The tighter side decides: room for 3 across and 2 down gives 2. The result is 1 even where
    // the game does not fit.
    return std::max(1, std::min(width / board::width, height / board::height));
}

void Viewport::fit(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    if (width >= board::width && height >= board::height) {
        scale_ = largestScaleWithin(width, height);
        shownWidth_ = board::width * static_cast<int>(scale_);
        shownHeight_ = board::height * static_cast<int>(scale_);
    } else {
        scale_ = std::min(std::max(width, 0) / double(board::width),
                          std::max(height, 0) / double(board::height));
        shownWidth_ = std::min(width, static_cast<int>(std::lround(board::width * scale_)));
        shownHeight_ = std::min(height, static_cast<int>(std::lround(board::height * scale_)));
    }
    // An odd pixel left over goes to the right or bottom: 5 spare make 2 before the game and 3
    // after.
    offsetX_ = std::max(0, (width - shownWidth_) / 2);
    offsetY_ = std::max(0, (height - shownHeight_) / 2);
}

bool Viewport::isPlain() const {
    return scale_ == 1 && windowWidth_ == board::width && windowHeight_ == board::height;
}

bool Viewport::hasBorders() const {
    return windowWidth_ != shownWidth_ || windowHeight_ != shownHeight_;
}

std::optional<GamePoint> Viewport::toGame(int x, int y) const {
    // Checked before dividing: division rounds towards zero, which would fold the border's
    // nearest pixels into the game's edge columns and rows.
    const int right = offsetX_ + shownWidth_;
    const int bottom = offsetY_ + shownHeight_;
    // A scale of 0 shows nothing, so this also returns before the division by zero below.
    if (x < offsetX_ || x >= right || y < offsetY_ || y >= bottom)
        return std::nullopt;
    // Exact for a whole scale; a shrunk game's last pixels may round past its edge.
    const int gameX = static_cast<int>((x - offsetX_) / scale_);
    const int gameY = static_cast<int>((y - offsetY_) / scale_);
    return GamePoint{std::min(gameX, board::width - 1), std::min(gameY, board::height - 1)};
}

std::array<WindowBox, 4> Viewport::borders() const {
    const int right = offsetX_ + shownWidth_;
    const int bottom = offsetY_ + shownHeight_;
    // The side strips take the corners, so no two strips overlap.
    return {{
        {0, 0, offsetX_, windowHeight_},
        {right, 0, windowWidth_, windowHeight_},
        {offsetX_, 0, right, offsetY_},
        {offsetX_, bottom, right, windowHeight_},
    }};
}

// Needs isWholeScale(): the cast makes a fraction 0, which would empty every box.
WindowBox Viewport::toWindow(const GameBox& box) const {
    // Nothing is drawn beyond the game: its part of the window is the clipping.
    const int scale = static_cast<int>(scale_);
    // At scale 2 and offset 10, edges -3 and 5 become 10 and 20; a box wholly outside comes out
    // empty.
    const int left = std::clamp(box.left, 0, board::width);
    const int top = std::clamp(box.top, 0, board::height);
    const int right = std::clamp(box.right, 0, board::width);
    const int bottom = std::clamp(box.bottom, 0, board::height);
    return {offsetX_ + left * scale, offsetY_ + top * scale, offsetX_ + right * scale,
            offsetY_ + bottom * scale};
}
