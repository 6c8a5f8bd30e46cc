#include "GameLog.h"

#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame without this clear, such as one that shows only a picture, is not counted as a game
// frame.
bool isGameFrame(const standin::Frame& frame) {
    for (const standin::Call& call : frame)
        if (call.name == "al_clear_to_color" && hasColour(call, screen::fieldColour))
            return true;
    return false;
}

} // namespace

bool hasColour(const standin::Call& call, const Rgb& colour) {
    return call.r == colour.red && call.g == colour.green && call.b == colour.blue;
}

std::vector<standin::Frame> gameFrames() {
    std::vector<standin::Frame> found;
    for (const standin::Frame& frame : standin::frames())
        if (isGameFrame(frame))
            found.push_back(frame);
    return found;
}

std::vector<std::vector<standin::Frame>> gameFramesOfEachGame() {
    // Frame k is what was drawn before the log's k-th flip, so a game's frames are those from the
    // number of flips made before its timer was created on.
    std::vector<std::size_t> firstFrames;
    // With 3 flips before the first timer, 10 before the second and 15 in all, the first game
    // spans frames 3 to 9 and the second 10 to 14.
    std::size_t flips = 0;
    for (const standin::Call& call : standin::calls()) {
        if (call.name == "al_create_timer")
            firstFrames.push_back(flips);
        flips += call.name == "al_flip_display" ? 1 : 0;
    }
    const std::vector<standin::Frame> shown = standin::frames();
    std::vector<std::vector<standin::Frame>> games(firstFrames.size());
    for (std::size_t game = 0; game < firstFrames.size(); ++game) {
        // The last game has no successor to end it, so it runs to the last frame shown. A game
        // whose timer came after the final flip keeps an empty list, so indexes still match the
        // timers.
        const std::size_t end =
            game + 1 < firstFrames.size() ? firstFrames[game + 1] : shown.size();
        for (std::size_t k = firstFrames[game]; k < end; ++k)
            if (isGameFrame(shown[k]))
                games[game].push_back(shown[k]);
    }
    return games;
}

std::vector<std::string> describedFrom(const std::string& name) {
    const std::vector<standin::Call>& log = standin::calls();
    auto from = log.begin();
    while (from != log.end() && from->name != name)
        ++from;
    // A name that never occurs yields the whole log rather than nothing, so a failing comparison
    // shows what was recorded.
    if (from == log.end())
        from = log.begin();
    return standin::describe(std::vector<standin::Call>(from, log.end()));
}

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The line must equal the call's entire description, not just a part of it.
int countInLog(const std::string& line) {
    return countOf(standin::describe(standin::calls()), line);
}

std::string bitmapAt(const std::string& file, int x, int y) {
    return "bitmap " + file + " " + std::to_string(x) + " " + std::to_string(y);
}

bool drawn(const std::string& file) {
    for (const standin::Call& call : standin::callsNamed("al_draw_bitmap"))
        if (call.text == file)
            return true;
    return false;
}

std::vector<std::string> linesFrom(const std::string& line, std::size_t count) {
    const std::vector<std::string> log = standin::describe(standin::calls());
    auto from = std::find(log.begin(), log.end(), line);
    // The length is cut to what is left of the log. When the line is not found, nothing is left
    // and the result is empty.
    auto to = from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, log.end() - from));
    return {from, to};
}

std::vector<int> gameSpeeds() {
    std::vector<int> speeds;
    // The speed is the inverse of the timer's period in seconds: 0.1 reads as 10. Rounding matters
    // because a quotient of 14.999 would become 14 by a plain cast.
    for (const standin::Call& call : standin::callsNamed("al_create_timer"))
        speeds.push_back(static_cast<int>(std::lround(1.0 / call.numbers.at(0))));
    return speeds;
}

std::vector<std::string> starsUpTo(int speed) {
    std::vector<std::string> picture = {bitmapAt("start.png", 0, 0)};
    // Position and level advance together, 35 pixels for each 5 of speed. A speed of 25 gives
    // stars at x 205, 240 and 275; one below 15 gives the start picture alone.
    for (int x = 205, level = 15; level <= speed; x += 35, level += 5)
        picture.push_back(bitmapAt("star.png", x, 184));
    return picture;
}

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.x1 << ", " << cell.y1 << ")";
}

// The first rectangle in the head's colour decides, and its first two numbers are the top left
// corner.
Cell headIn(const standin::Frame& frame) {
    for (const standin::Call& call : frame)
        if (call.name == "al_draw_filled_rectangle" && hasColour(call, screen::headColour))
            return {static_cast<int>(call.numbers[0]), static_cast<int>(call.numbers[1])};
    return {-1000, -1000};
}
