// The running game stopped and continued, as Ctrl-Z and then fg do: it comes back paused, with
// the snake where it was, instead of playing at once every tick it missed.

#include "WindowTest.h"

#include <X11/keysym.h>
#include <csignal>
#include <thread>

TEST_F(WindowTest, aGameStoppedAndContinuedComesBackPausedWhereItWas) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));

    ASSERT_EQ(kill(game().pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(100ms);
    const auto before = headOf(window().capture());
    ASSERT_TRUE(before.has_value());
    // Twelve ticks' worth at speed 10: played, they would carry the head twelve cells on.
    std::this_thread::sleep_for(1200ms);
    ASSERT_EQ(kill(game().pid(), SIGCONT), 0);

    const Frame paused = withPicture(unknownFrame(), "pause.png", 0, 0);
    ASSERT_EQ(waitForScreen(paused, 2s), "");
    const Frame shown = window().capture();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(differences(window().capture(), shown, 0), "") << "it did not stay paused";

    // The first frame after the arrow key: one tick on from where the head was, and perhaps the
    // one tick of the burst that was on time.
    window().press(XK_Left);
    const Frame moving = waitForGameFrame(3s);
    const auto after = headOf(moving);
    ASSERT_TRUE(isGameFrame(moving) && after.has_value()) << "the game did not go on";
    EXPECT_LE(before->x1 - after->x1, 30) << "the head went on by more than a tick or two";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}
