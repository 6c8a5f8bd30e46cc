// Which parts of a game frame reach the screen: where the driver can copy parts of the back
// buffer, a tick's frame shows the cells and status-bar texts it changed, and every other frame
// (the first of a game, one after a pause, an uncovering, a resize, in a shrunk window) shows
// whole; without the driver's copy every frame is whole and drawn the same.

#include "GameFixture.h"
#include "StandinDisplay.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

using standin::describe;
using standin::ShownPart;

namespace {

class ShownParts : public GameFixture {};

// A game frame read back from its drawing calls: the colour of every cell of the field and the
// status bar's texts and swatch, for telling what a frame changed.
struct FrameReading {
    std::array<std::string, 36 * 38> cells;
    std::set<std::pair<int, std::string>> texts; // x and text
    std::string swatch;
};

FrameReading read(const standin::Frame& frame) {
    FrameReading reading;
    for (const standin::Call& call : frame) {
        const std::string colour =
            std::to_string(call.r) + " " + std::to_string(call.g) + " " + std::to_string(call.b);
        if (call.name == "al_clear_to_color")
            reading.cells.fill(colour);
        if (call.name == "al_draw_textf")
            reading.texts.insert({static_cast<int>(call.numbers[0]), call.text});
        if (call.name != "al_draw_filled_rectangle")
            continue;
        const int x = static_cast<int>(call.numbers[0]), y = static_cast<int>(call.numbers[1]);
        if (x == 336 && y == 4)
            reading.swatch = colour;
        else if (y >= 20 && x >= 0 && x < 360 && y < 400 && call.numbers[2] - x == 10)
            reading.cells[static_cast<std::size_t>((y - 20) / 10 * 36 + x / 10)] = colour;
    }
    return reading;
}

bool covers(const std::vector<ShownPart>& parts, int left, int top, int right, int bottom) {
    for (const ShownPart& part : parts)
        if (part.x <= left && part.y <= top && part.x + part.width >= right &&
            part.y + part.height >= bottom)
            return true;
    return false;
}

// What `shown` fails to cover of the change from `before` to `after` at scale 1, the stand-in's
// text as wide as 6 pixels a character; empty when it covers everything.
std::string uncovered(const FrameReading& before, const FrameReading& after,
                      const std::vector<ShownPart>& shown) {
    for (std::size_t cell = 0; cell < before.cells.size(); ++cell) {
        const int x = static_cast<int>(cell % 36) * 10, y = 20 + static_cast<int>(cell / 36) * 10;
        if (before.cells[cell] != after.cells[cell] && !covers(shown, x, y, x + 10, y + 10))
            return "the cell at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    for (const auto* texts : {&before.texts, &after.texts})
        for (const auto& [x, text] : *texts)
            if (before.texts.count({x, text}) != after.texts.count({x, text}) &&
                !covers(shown, x, 4, x + 6 * static_cast<int>(text.size()), 14))
                return "the text " + text;
    if (before.swatch != after.swatch && !covers(shown, 336, 4, 348, 16))
        return "the swatch";
    return "";
}

// Each flip of the log with the frame it showed, from the first game frame on.
struct ShownFrame {
    standin::Frame frame;
    standin::Call flip;
};
std::vector<ShownFrame> shownGameFrames() {
    const std::vector<standin::Frame> frames = standin::frames();
    const std::vector<standin::Call> flips = standin::flips();
    std::vector<ShownFrame> shown;
    for (std::size_t k = 0; k < frames.size() && k < flips.size(); ++k) {
        const std::vector<std::string> calls = describe(frames[k]);
        if (std::find(calls.begin(), calls.end(), "clear 54 54 54") != calls.end())
            shown.push_back({frames[k], flips[k]});
    }
    return shown;
}

// Every game frame shown as its changes alone covers what it changed from the one before it.
void expectChangesCovered() {
    const std::vector<ShownFrame> shown = shownGameFrames();
    for (std::size_t k = 1; k < shown.size(); ++k) {
        if (!standin::isPartial(shown[k].flip))
            continue;
        EXPECT_EQ(uncovered(read(shown[k - 1].frame), read(shown[k].frame),
                            standin::partsOf(shown[k].flip)),
                  "")
            << "game frame " << k;
    }
}

} // namespace

TEST_F(ShownParts, aStepShowsTheCellsTheHeadLeftAndEnteredAsOneBox) {
    startGameAt(10);
    standin::ticks(3);
    runProgram();
    const std::vector<ShownFrame> shown = shownGameFrames();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(standin::isPartial(shown[0].flip)) << "the first frame of a game is whole";
    // The head steps left from (170, 190) to (160, 190): the two cells side by side.
    EXPECT_EQ(standin::partsOf(shown[1].flip), (std::vector<ShownPart>{{160, 190, 20, 10}}));
    EXPECT_EQ(standin::partsOf(shown[2].flip), (std::vector<ShownPart>{{150, 190, 20, 10}}));
}

TEST_F(ShownParts, theStatusBarsChangesShowInTheBoxesOfTheirTexts) {
    startGameAt(10);
    standin::ticks(13);
    runProgram();
    const std::vector<ShownFrame> shown = shownGameFrames();
    ASSERT_EQ(shown.size(), 13u);
    // On the eleventh tick the record shows and the clock turns to 4:58: a box round each text
    // the status bar's height, here joined with the step's cells, as one copy is cheaper. The
    // ticks around it change no text and show nothing of the status bar.
    EXPECT_EQ(standin::texts(shown[9].frame), (std::vector<std::string>{"4:59", "SCORE  0"}));
    EXPECT_EQ(standin::texts(shown[10].frame),
              (std::vector<std::string>{"RECORD  0", "4:58", "SCORE  0"}));
    EXPECT_EQ(standin::partsOf(shown[10].flip), (std::vector<ShownPart>{{70, 0, 243, 200}}));
    for (const std::size_t k : {9u, 11u})
        for (const ShownPart& part : standin::partsOf(shown[k].flip))
            EXPECT_GE(part.y, 20) << "frame " << k;
    expectChangesCovered();
}

TEST_F(ShownParts, aMealAndAGrowingBodyShowEveryCellTheyChange) {
    // Cyan food at (100, 190), on the head's way left: eaten on the ninth tick, a new food placed
    // and the score raised; then a square round and round.
    standin::setRandom({10, 17, 1});
    startGameAt(10);
    standin::ticks(9);
    circle(30, 3);
    runProgram();
    const std::vector<ShownFrame> shown = shownGameFrames();
    ASSERT_EQ(shown.size(), 39u);
    EXPECT_EQ(standin::texts(shown[8].frame).back(), "SCORE  1");
    EXPECT_TRUE(standin::isPartial(shown[8].flip));
    expectChangesCovered();
}

TEST_F(ShownParts, everyOtherFrameIsWhole) {
    struct Case {
        const char* after;
        std::function<void()> event;
    };
    const Case cases[] = {
        {"a pause", [] { standin::keyDown(ALLEGRO_KEY_SPACE), standin::keyDown(ALLEGRO_KEY_UP); }},
        {"an uncovering", [] { standin::expose(); }},
        {"a resize", [] { standin::resize(1000, 1000); }},
        {"full screen", [] { standin::resize(3840, 2160); }},
        {"F11", [] { standin::keyDown(ALLEGRO_KEY_F11); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Each case opens the window as the first run does, with nothing remembered.
        standin::reset();
        standin::setRandom({5, 5, 2});
        std::filesystem::remove_all(workDir / "config");
        startGameAt(10);
        standin::ticks(2);
        c.event();
        standin::ticks(2);
        runProgram();
        std::vector<bool> partial;
        for (const ShownFrame& frame : shownGameFrames())
            partial.push_back(standin::isPartial(frame.flip));
        // An uncovering, a resize and F11 draw the frame again, whole, before the ticks go on.
        const bool drawnAgain = std::string(c.after) != "a pause";
        std::vector<bool> expected = {false, true, false, true};
        if (drawnAgain)
            expected.insert(expected.begin() + 2, false);
        EXPECT_EQ(partial, expected);
    }
}

TEST_F(ShownParts, aWindowResizedRightAfterAWholeFrameShowsItsFramesWholeUntilTheGameTakesItsSize) {
    startGameAt(10);
    standin::resize(1000, 1000);
    standin::ticks(2);
    // Uncovered, the frame is drawn again whole, and the window manager shrinks the window just
    // after that flip: the renderer's back buffer takes the new size before the game hears of it.
    standin::meanwhile([] { standin::resizeAfterNextFlip(800, 800); });
    standin::expose();
    standin::ticks(2);
    standin::resize(800, 800);
    standin::ticks(2);
    runProgram();
    std::vector<bool> partial;
    for (const ShownFrame& frame : shownGameFrames())
        partial.push_back(standin::isPartial(frame.flip));
    // The first frame, at its new size, and a tick; the uncovering and two ticks, whole; the
    // resize drawn again and the tick after it whole, as after any resize; then changes alone.
    EXPECT_EQ(partial, (std::vector<bool>{false, true, false, false, false, false, false, true}));
}

TEST_F(ShownParts, aShrunkWindowShowsEveryFrameWhole) {
    startGameAt(10);
    standin::ticks(1);
    standin::resize(300, 300);
    standin::ticks(4);
    runProgram();
    const std::vector<ShownFrame> shown = shownGameFrames();
    ASSERT_EQ(shown.size(), 6u) << "drawn again after the resize";
    for (const ShownFrame& frame : shown)
        EXPECT_FALSE(standin::isPartial(frame.flip));
}

TEST_F(ShownParts, withoutTheDriversCopyEveryFrameIsWholeAndDrawnTheSame) {
    auto play = [] {
        standin::setRandom({10, 17, 1});
        startGameAt(10);
        standin::ticks(9);
        circle(12, 3);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
    };
    play();
    runProgram();
    const std::vector<standin::Frame> withCopy = standin::frames();
    standin::reset();
    removeRecordFile();
    standin::offerPartCopy(false);
    play();
    runProgram();
    EXPECT_EQ(standin::frames().size(), withCopy.size());
    for (std::size_t k = 0; k < withCopy.size() && k < standin::frames().size(); ++k)
        EXPECT_EQ(describe(standin::frames()[k]), describe(withCopy[k])) << "frame " << k;
    for (const standin::Call& flip : standin::flips())
        EXPECT_FALSE(standin::isPartial(flip));
}
