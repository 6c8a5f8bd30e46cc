/*
 * Runs the game with something it needs absent: lacking one picture it reports the name and plays
 * on, lacking a display it exits with 1.
 */
#include "WindowTest.h"

#include <filesystem>
#include <thread>

TEST_F(WindowTest, aMissingPictureIsNamedAndTheGameStillPlays) {
    std::filesystem::remove(folder().game() / "star.png");
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    EXPECT_NE(errors().find("morvane: cannot load \"star.png\""), std::string::npos) << errors();

    // Choosing 30 draws no stars, and the game starts as usual.
    window().click(325, 199);
    // The screen should not change, so waiting for a match would succeed at once; a fixed pause
    // gives a wrong redraw time to appear.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(differences(window().capture(), startScreen()), "");
    clickStart();
    EXPECT_TRUE(isGameFrame(waitForGameFrame()));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

TEST_F(WindowTest, withoutADisplayTheGameSaysSoAndFails) {
    // A display number that no server serves.
    int unused = 199;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) {
        ++unused;
    }
    launch({{"DISPLAY", ":" + std::to_string(unused)}});
    EXPECT_EQ(waitForExit(10s), 1);
    EXPECT_EQ(errors(), "morvane: cannot open the 360x400 window; is DISPLAY set?\n");
}
