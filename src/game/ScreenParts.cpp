// Few copies of a frame's changes: boxes joined where one copy costs less than two.

#include "ScreenParts.h"

#include <algorithm>

namespace {

// What one copy costs the X server beyond its pixels, in pixels: receiving a 10 x 10 cell costs
// it about a fiftieth of a 3840 x 2160 frame, most of it for the copy itself.
constexpr long long pixelsPerCopy = 64 * 1024;
// Beyond this many boxes, searching for pairs to join costs more than it saves.
constexpr std::size_t mostBoxesJoinedInPairs = 32;

long long area(const WindowBox& box) {
    return static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
}

WindowBox around(const WindowBox& a, const WindowBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void ScreenParts::add(const WindowBox& box) {
    if (!box.isEmpty())
        boxes_.push_back(box);
}

void ScreenParts::merge() {
    if (boxes_.size() > mostBoxesJoinedInPairs) {
        joinAll();
        return;
    }
    while (joinBestPair()) {
    }
}

long long ScreenParts::savingOfJoining(const WindowBox& a, const WindowBox& b) {
    return area(a) + area(b) + pixelsPerCopy - area(around(a, b));
}

bool ScreenParts::joinBestPair() {
    std::size_t bestA = 0, bestB = 0;
    long long bestSaving = -1;
    for (std::size_t a = 0; a < boxes_.size(); ++a)
        for (std::size_t b = a + 1; b < boxes_.size(); ++b) {
            const long long saving = savingOfJoining(boxes_[a], boxes_[b]);
            if (saving > bestSaving) {
                bestSaving = saving;
                bestA = a;
                bestB = b;
            }
        }
    if (bestSaving < 0)
        return false;
    boxes_[bestA] = around(boxes_[bestA], boxes_[bestB]);
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
    return true;
}

void ScreenParts::joinAll() {
    WindowBox all = boxes_.front();
    for (const WindowBox& box : boxes_)
        all = around(all, box);
    boxes_.assign(1, all);
}
