// The window taken from the game by another program (a window closed with a desktop tool, a
// crashed window manager), and an X server of two screens. The game never hangs and never
// aborts: a lost window is a lost display (a better score saved, one line, status 1) on every
// screen, whether or not anything is being drawn, and on the second screen of a server the game
// plays as on the first, while a screen that is not there gets one line and status 1.

#include "WindowTest.h"

#include <X11/keysym.h>
#include <csignal>

namespace {

struct Moment {
    const char* name;
    bool duringAGame;
    bool paused; // with Space: nothing is drawn until the next key
};

std::ostream& operator<<(std::ostream& out, const Moment& moment) {
    return out << moment.name;
}

class WindowLossTest : public WindowTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(WindowLossTest, savesWhatItWouldLoseSaysSoAndEnds) {
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(-1));
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    if (GetParam().duringAGame) {
        clickStart();
        ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    }
    if (GetParam().paused) {
        window().press(XK_space);
        ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 2s), "");
    }

    // The start screen and a paused game ask nothing of their window: the game notices all the
    // same, as soon as a running game would.
    window().destroy();
    const auto destroyed = std::chrono::steady_clock::now();
    const std::optional<int> status = waitForExit(3s);
    ASSERT_TRUE(status.has_value()) << "the game goes on without its window";
    EXPECT_EQ(*status, 1) << "not aborted, not a crash: " << errors();
    EXPECT_LT(std::chrono::steady_clock::now() - destroyed, 2s);
    EXPECT_EQ(errors(), "morvane: lost the window\n");
    const std::string stored = record();
    if (GetParam().duringAGame) {
        // Any score beats -1, so the file now holds the game's score, a few points at most.
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_LE(static_cast<unsigned char>(stored[0]), 3);
        EXPECT_EQ(stored.substr(1), std::string(3, '\0'));
    } else {
        EXPECT_EQ(stored, recordBytes(-1)) << "no game running, no score to save";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowLossTest,
                         ::testing::Values(Moment{"duringAGame", true, false},
                                           Moment{"inAPausedGame", true, true},
                                           Moment{"onTheStartScreen", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, onTheSecondScreenOfAServerTheGamePlaysAndEndsOnRequest) {
    VirtualScreen twoScreens(folder().file("two-screens.log").string(), "640x480", 2);
    const std::string second = twoScreens.displayName() + ".1";
    launch({{"DISPLAY", second}});
    {
        GameWindow window(second);
        ASSERT_TRUE(window.waitForWindow("Morvane", 5s))
            << "no window; exit status " << game().waitForExit(0ms).value_or(-1) << ", "
            << errors();
        const Frame start = startScreen();
        Frame shown;
        for (auto deadline = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < deadline;) {
            shown = window.capture();
            if (!shown.empty() && differences(shown, start).empty())
                break;
        }
        EXPECT_EQ(differences(shown, start), "");
    }
    ASSERT_EQ(kill(game().pid(), SIGTERM), 0);
    EXPECT_EQ(waitForExit(2s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

// A request the server refuses while the window opens is the library asking about the display,
// not the window gone: the game plays and ends as usual.
TEST_F(WindowTest, aRefusalWhileTheWindowOpensIsPassedOver) {
    start({{"LD_PRELOAD", REFUSAL_SHIM}});
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
    EXPECT_EQ(errors(), "");
}

// A screen the server lacks, and what no server can have (negative, too large, not a number):
// one line and status 1, no window.
TEST_F(WindowTest, aScreenThatIsNotThereOrCannotBeEndsWithOneLine) {
    for (const char* screenPart : {".2", ".-1", ".99999999999999999999", ".1x", "."}) {
        SCOPED_TRACE(screenPart);
        launch({{"DISPLAY", screen().displayName() + screenPart}});
        EXPECT_EQ(waitForExit(5s), 1);
        EXPECT_EQ(errors(), "morvane: cannot open the 360x400 window; is DISPLAY set?\n");
    }
}

} // namespace
