#pragma once

#include "Viewport.h"

#include <vector>

// The rectangles of the window that a frame's changes reach the screen in. Few and large rather
// than many and small: each copy costs the X server about as much as a block of pixels, so two
// boxes become one wherever that is cheaper.
class ScreenParts {
  public:
    // No boxes.
    void clear() { boxes_.clear(); }
    // A box to show, already within the window; an empty one is dropped.
    void add(const WindowBox& box);
    // Joins boxes while one copy of two is cheaper than both; a great many become their
    // bounding box.
    void merge();
    const std::vector<WindowBox>& boxes() const { return boxes_; }

  private:
    // The saving of copying `a` and `b` as one box rather than two; negative when dearer.
    static long long savingOfJoining(const WindowBox& a, const WindowBox& b);
    // Joins the pair whose joining saves most; false when none saves anything.
    bool joinBestPair();
    // All the boxes become the one box around them.
    void joinAll();

    std::vector<WindowBox> boxes_;
};
