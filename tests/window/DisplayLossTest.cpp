// The X server going away under the running game, as at logout: the game saves a better score if
// a game was running, says in one line that the display is gone and ends with status 1, within
// a few seconds.

#include "WindowTest.h"

#include <X11/keysym.h>

namespace {

enum class Where { startScreen, game, restartScreen };

struct Moment {
    const char* name;
    Where where;
};

std::ostream& operator<<(std::ostream& out, const Moment& moment) {
    return out << moment.name;
}

class DisplayLossTest : public WindowTest, public ::testing::WithParamInterface<Moment> {};

// Polls a window until `accept` takes what it shows, or the time is up.
bool showsWithin(const GameWindow& window, const std::function<bool(const Frame&)>& accept,
                 std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        const Frame frame = window.capture();
        if (!frame.empty() && accept(frame))
            return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

TEST_P(DisplayLossTest, savesWhatItWouldLoseSaysSoAndEnds) {
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(-1));
    // A server of the game's own, so that this one can be killed under it.
    auto doomed = std::make_unique<VirtualScreen>(folder().file("doomed.log").string());
    launch({{"DISPLAY", doomed->displayName()}});
    {
        // Closed before its server goes: Xlib would end the tests as well.
        GameWindow window(doomed->displayName());
        ASSERT_TRUE(window.waitForWindow("Morvane", 15s)) << errors();
        const Frame start = startScreen();
        ASSERT_TRUE(showsWithin(
            window, [&](const Frame& frame) { return differences(frame, start).empty(); }, 5s));
        if (GetParam().where != Where::startScreen) {
            window.click(238, 253);
            ASSERT_TRUE(showsWithin(window, isGameFrame, 5s));
        }
        if (GetParam().where == Where::restartScreen) {
            // R leaves the game without saving, and the restart screen has nothing to save.
            window.press(XK_r);
            ASSERT_TRUE(showsWithin(
                window, [&](const Frame& frame) { return differences(frame, start).empty(); }, 5s));
        }
    }

    doomed.reset();
    auto killed = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForExit(5s), 1) << "the game did not end";
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 3s);
    EXPECT_EQ(errors(), "morvane: lost the connection to the display\n");
    const std::string stored = record();
    if (GetParam().where == Where::game) {
        // Any score beats -1, so the file now holds the game's score, a few points at most.
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_LE(static_cast<unsigned char>(stored[0]), 3);
        EXPECT_EQ(stored.substr(1), std::string(3, '\0'));
    } else {
        EXPECT_EQ(stored, recordBytes(-1)) << "no game running, no score to save";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, DisplayLossTest,
                         ::testing::Values(Moment{"duringAGame", Where::game},
                                           Moment{"onTheStartScreen", Where::startScreen},
                                           Moment{"onTheRestartScreen", Where::restartScreen}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
