#include "Viewport.h"

#include <algorithm>

int Viewport::largestScaleWithin(int width, int height) {
    return std::max(1, std::min(width / board::width, height / board::height));
}

void Viewport::fit(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    scale_ = largestScaleWithin(width, height);
    // A window smaller than the game keeps the game's top left corner in its own.
    offsetX_ = std::max(0, (width - board::width * scale_) / 2);
    offsetY_ = std::max(0, (height - board::height * scale_) / 2);
}

bool Viewport::isPlain() const {
    return scale_ == 1 && windowWidth_ == board::width && windowHeight_ == board::height;
}

bool Viewport::hasBorders() const {
    return windowWidth_ != board::width * scale_ || windowHeight_ != board::height * scale_;
}

std::optional<GamePoint> Viewport::toGame(int x, int y) const {
    // Checked before dividing: division rounds towards zero, which would fold the border's
    // nearest pixels into the game's edge columns and rows.
    const int right = offsetX_ + board::width * scale_;
    const int bottom = offsetY_ + board::height * scale_;
    if (x < offsetX_ || x >= right || y < offsetY_ || y >= bottom)
        return std::nullopt;
    return GamePoint{(x - offsetX_) / scale_, (y - offsetY_) / scale_};
}

std::array<WindowBox, 4> Viewport::borders() const {
    const int right = offsetX_ + board::width * scale_;
    const int bottom = offsetY_ + board::height * scale_;
    return {{
        {0, 0, offsetX_, windowHeight_},
        {right, 0, windowWidth_, windowHeight_},
        {offsetX_, 0, right, offsetY_},
        {offsetX_, bottom, right, windowHeight_},
    }};
}
