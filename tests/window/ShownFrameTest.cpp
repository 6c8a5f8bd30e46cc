// The screen shows what the game drew, pixel for pixel, whether a frame reached it whole or as
// its changes alone: at scales 1, 3 (its cells marked) and 5 while playing, after covering and
// uncovering, a resize, full screen and back (asked of the window manager, and with F11); and with
// the driver's copy of parts missing, every frame whole. Read by tests/window/ShownFrameCheck.cpp,
// preloaded into the game.

#include "WindowTest.h"

#include <X11/keysym.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

// A window's scale, and whether the cells carry their colours' marks.
struct Shown {
    int scale;
    bool marks;
};

class ShownFrame : public WindowTest, public ::testing::WithParamInterface<Shown> {
  protected:
    ShownFrame() : WindowTest("3840x2160") {}

    // Starts the game at `scale` with the check preloaded, and a game at speed 10.
    void startGame(int scale, bool marks, bool withoutPartCopy = false) {
        startWindowManager();
        arguments = {"--scale", std::to_string(scale), marks ? "--marks" : "--no-marks"};
        std::vector<std::pair<std::string, std::optional<std::string>>> environment = {
            {"LD_PRELOAD", SHOWN_FRAME_CHECK}, {"MORVANE_SHOWN_FRAME_CHECK", countsFile()}};
        if (withoutPartCopy)
            environment.emplace_back("MORVANE_SHOWN_FRAME_CHECK_NO_COPY", "1");
        start(environment);
        std::this_thread::sleep_for(500ms);
        const int offsetX = (window().width() - windowWidth * scale) / 2;
        const int offsetY = (window().height() - windowHeight * scale) / 2;
        window().click(offsetX + screen::startButton.middleX() * scale,
                       offsetY + screen::startButton.middleY() * scale);
        std::this_thread::sleep_for(300ms);
    }

    // Steers the snake once round a square of about five cells a side, leaving it as it began.
    void playASquare() {
        for (const unsigned long key : {XK_Up, XK_Right, XK_Down, XK_Left}) {
            window().press(key);
            std::this_thread::sleep_for(550ms);
        }
    }

    std::string countsFile() { return (folder().root() / "shown.txt").string(); }

    // The check's counts, by name.
    std::map<std::string, long> counts() {
        std::ifstream in(countsFile());
        std::map<std::string, long> found;
        std::string pair;
        while (in >> pair) {
            const std::size_t equals = pair.find('=');
            if (equals != std::string::npos)
                found[pair.substr(0, equals)] = std::stol(pair.substr(equals + 1));
        }
        return found;
    }

    static std::string described(const std::map<std::string, long>& counts) {
        std::ostringstream text;
        for (const auto& [name, value] : counts)
            text << name << "=" << value << " ";
        return text.str();
    }
};

} // namespace

TEST_P(ShownFrame, theScreenShowsWhatWasDrawnWhilePlayingCoveredResizedAndFullScreen) {
    startGame(GetParam().scale, GetParam().marks);
    playASquare();
    window().cover();
    std::this_thread::sleep_for(300ms);
    window().uncover();
    playASquare();
    window().resize(window().width() - 100, window().height() - 100);
    playASquare();
    window().setFullScreen(true);
    playASquare();
    window().setFullScreen(false);
    playASquare();
    window().press(XK_F11); // the game's own switch, there and back
    playASquare();
    window().press(XK_F11);
    playASquare();
    window().close();
    ASSERT_EQ(waitForExit(10s), 0) << errors();

    const std::map<std::string, long> seen = counts();
    SCOPED_TRACE(described(seen));
    EXPECT_GE(seen.at("partial"), 20) << "frames that showed their changes alone, compared";
    EXPECT_EQ(seen.at("partialDiffering"), 0);
    EXPECT_EQ(seen.at("copiesMisplaced"), 0) << "copies made from a back buffer of another size";
    EXPECT_GE(seen.at("whole"), 4) << "the first frame and one after each event, compared";
    EXPECT_EQ(seen.at("wholeDiffering"), 0);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, ShownFrame,
                         ::testing::Values(Shown{1, false}, Shown{3, true}, Shown{5, false}));

TEST_F(ShownFrame, withoutTheDriversCopyOfPartsEveryFrameIsWholeAndShowsWhatWasDrawn) {
    startGame(3, false, true);
    playASquare();
    window().close();
    ASSERT_EQ(waitForExit(10s), 0) << errors();

    const std::map<std::string, long> seen = counts();
    SCOPED_TRACE(described(seen));
    EXPECT_EQ(seen.at("copies"), 0);
    EXPECT_EQ(seen.at("partial"), 0);
    EXPECT_GE(seen.at("whole"), 10);
    EXPECT_EQ(seen.at("wholeDiffering"), 0);
    EXPECT_EQ(errors(), "");
}
