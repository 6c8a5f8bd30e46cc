// Under a window manager: the focus taken by another window, or the window minimised, pauses a
// running game (the pause picture shows and the clock stops), and the first arrow pressed after
// the focus comes back resumes it, even when that key was let go elsewhere.

#include "WindowTest.h"

#include <X11/keysym.h>
#include <thread>

namespace {

enum class Away { otherWindow, minimised };

class Focus : public WindowTest, public ::testing::WithParamInterface<Away> {
  protected:
    Focus() { startWindowManager(); }

    // Starts a game at speed 10 and waits for its frames.
    void startAGame() {
        start();
        ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
        clickStart();
        ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    }
    void goAway(Away away) {
        if (away == Away::otherWindow)
            window().focusElsewhere();
        else
            window().minimise();
    }
    // Waits for the pause picture; the frame under it.
    Frame waitForPause() {
        EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 3s), "");
        std::this_thread::sleep_for(100ms);
        return window().capture();
    }
};

} // namespace

TEST_P(Focus, aRunningGamePausesAndAnArrowResumesIt) {
    startAGame();
    goAway(GetParam());
    if (GetParam() == Away::otherWindow) {
        const Frame paused = waitForPause();
        // The clock and the snake stand still: more than a second later nothing has changed.
        std::this_thread::sleep_for(1200ms);
        EXPECT_EQ(differences(window().capture(), paused, 0), "");
    } else {
        std::this_thread::sleep_for(1200ms);
    }
    // Back in the game, the player sees it paused, and as it was.
    window().focusBack();
    const Frame paused = waitForPause();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(differences(window().capture(), paused, 0), "");

    window().press(XK_Up);
    const Frame moved = waitForFrame(
        [&](const Frame& f) {
            const std::optional<Frame::Box> head = headOf(f);
            return isGameFrame(f) && head && head->y1 < 190;
        },
        3s);
    EXPECT_TRUE(isGameFrame(moved)) << "the game runs again, upwards";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_P(Focus, anArrowLetGoElsewhereStillResumesAtItsNextPress) {
    startAGame();
    window().focusBack();
    window().hold(XK_Up); // steering up as the focus goes
    std::this_thread::sleep_for(100ms);
    goAway(GetParam());
    if (GetParam() == Away::otherWindow)
        waitForPause();
    else
        std::this_thread::sleep_for(300ms);
    window().letGo(XK_Up); // in the other window, or with none focused
    std::this_thread::sleep_for(100ms);
    window().focusBack();
    const Frame paused = waitForPause();
    std::this_thread::sleep_for(200ms);

    window().hold(XK_Up);
    window().letGo(XK_Up);
    const Frame moved = waitForFrame(
        [&](const Frame& f) { return isGameFrame(f) && differences(f, paused, 0) != ""; }, 3s);
    EXPECT_TRUE(isGameFrame(moved)) << "the first press after the focus came back is a key press";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}

INSTANTIATE_TEST_SUITE_P(Ways, Focus, ::testing::Values(Away::otherWindow, Away::minimised),
                         [](const auto& info) {
                             return info.param == Away::otherWindow ? "otherWindow" : "minimised";
                         });
