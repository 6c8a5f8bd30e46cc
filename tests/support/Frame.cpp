/*
 * Searches and compares rectangles of pixels held row by row. Colours and known flags sit in two
 * parallel vectors with the same index, y * width + x. The searches read the colours alone, while
 * differences() also consults the expected frame's flags to decide which pixels matter.
 */
#include "Frame.h"

#include <algorithm>
#include <cstdlib>

// Every pixel starts as known, so an expected frame is compared in full until setKnown opens some
// of it.
Frame::Frame(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill),
      known_(static_cast<size_t>(width * height), true) {}

std::optional<Frame::Box> Frame::boundsOf(Rgb colour) const {
    std::optional<Box> box;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y) != colour) {
                continue;
            }
            // The first match seeds a one-pixel box that later matches stretch. Matches at (3, 2)
            // and (5, 4) give {3, 2, 6, 5}, since the far edges lie one past the last pixel.
            if (!box) {
                box = Box{x, y, x + 1, y + 1};
            }
            box->x1 = std::min(box->x1, x);
            box->y1 = std::min(box->y1, y);
            box->x2 = std::max(box->x2, x + 1);
            box->y2 = std::max(box->y2, y + 1);
        }
    }
    return box;
}

// The box must lie inside the frame, because at() checks no bounds. An empty box counts 0.
int Frame::count(Rgb colour, Box box) const {
    int n = 0;
    for (int y = box.y1; y < box.y2; ++y) {
        for (int x = box.x1; x < box.x2; ++x) {
            n += at(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

std::string differences(const Frame& actual, const Frame& expected, int tolerance) {
    // The loops below use the expected frame's coordinates on both frames, so unequal sizes have
    // to return first.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               " instead of " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height());
    }
    int mismatches = 0;
    std::string examples;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (!expected.known(x, y)) {
                continue;
            }
            Rgb a = actual.at(x, y);
            Rgb e = expected.at(x, y);
            // With a tolerance of 2, a channel of 54 matches 56 but not 57; one channel out of
            // range is enough for a mismatch.
            if (std::abs(a.red - e.red) <= tolerance && std::abs(a.green - e.green) <= tolerance &&
                std::abs(a.blue - e.blue) <= tolerance) {
                continue;
            }
            // Counting goes on after the fifth mismatch; only the examples stop there, to keep the
            // message short.
            if (++mismatches <= 5) {
                examples += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                            toString(a) + " not " + toString(e) + ";";
            }
        }
    }
    if (mismatches == 0) {
        return "";
    }
    return std::to_string(mismatches) + " pixels differ:" + examples;
}
