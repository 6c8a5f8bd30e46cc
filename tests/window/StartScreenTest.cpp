/*
 * Checks the game's real window at scale 1: how it opens and closes from the start screen, and
 * that the speed chosen there is the speed the snake then moves at.
 */
#include "WindowTest.h"

#include <filesystem>

TEST_F(WindowTest, opensTitledWindowOnStartPictureAndClosesAtOnce) {
    start();
    EXPECT_EQ(window().title(), "Morvane");
    EXPECT_EQ(window().width(), 360);
    EXPECT_EQ(window().height(), 400);
    EXPECT_EQ(waitForScreen(startScreen(), 5s), "");
    // A first run creates the record file, empty.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder().game() / "record.mvr"));
    EXPECT_EQ(record(), "");

    // Timed from before the close request; the 5s wait outlasts the 900ms limit, so a slow exit
    // still yields its status and fails only on time.
    auto closed = std::chrono::steady_clock::now();
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_LT(std::chrono::steady_clock::now() - closed, 900ms) << "no wait on the start screen";
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowTest, starsMarkTheChosenSpeedAndTheGameRunsAtIt) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    // Each choice redraws the whole screen: stars appear and go again.
    for (int speed : {30, 10, 25, 15}) {
        chooseSpeed(speed);
    }
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame())) << "no game frame";
    double speed = headSpeed();
    // Passes from 12.5 to 17.5, so a game still at 10, 25 or 30, the earlier choices, fails.
    EXPECT_NEAR(speed, 15.0, 2.5) << "cells per second";
}
