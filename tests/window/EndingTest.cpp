#include "WindowTest.h"

#include <X11/keysym.h>
#include <thread>

TEST_F(WindowTest, escapeShowsTheLosePictureAndEndsASecondLater) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    EXPECT_EQ(record(), "");
    // Escape straight after the start: the score is surely 0.
    clickStart();
    window().press(XK_Escape);
    auto pressed = std::chrono::steady_clock::now();

    // Drawn over whatever the last frame left, so only its opaque pixels are certain.
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "Lose.png", 0, 140), 900ms), "");
    EXPECT_EQ(waitForExit(6s), 0) << errors();
    auto took = std::chrono::steady_clock::now() - pressed;
    EXPECT_GT(took, 900ms);
    EXPECT_LT(took, 4s);
    EXPECT_EQ(record(), "") << "a score of 0 writes nothing";
}

TEST_F(WindowTest, closingDuringAGameSavesWaitsASecondAndEnds) {
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(-1));
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));

    window().close();
    auto closed = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForExit(6s), 0) << errors();
    auto took = std::chrono::steady_clock::now() - closed;
    EXPECT_GT(took, 900ms);
    EXPECT_LT(took, 4s);
    // Any score beats -1, so the file now holds the game's score, a few points at most.
    std::string stored = record();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_LE(static_cast<unsigned char>(stored[0]), 3);
    EXPECT_EQ(stored.substr(1), std::string(3, '\0'));
}

TEST_F(WindowTest, theEndPictureStandsOverTheFinalBoardAndComesBackAtOnceWhenUncovered) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    // Left alone the snake runs into the left wall in about two seconds; its 0 ties the missing
    // record, which shows the win picture.
    ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "Win.png", 0, 140), 6s), "") << errors();
    std::this_thread::sleep_for(100ms);
    const Frame end = window().capture();
    // Around the picture the board as the last frame showed it: the field, the score and the
    // target colour's swatch in the status bar.
    EXPECT_EQ(end.at(5, 30), clearColour);
    EXPECT_GT(end.count(Rgb{255, 255, 255}, {10, 4, 100, 16}), 0) << "the score's text";
    EXPECT_NE(end.at(342, 10), barColour) << "the swatch";

    window().cover();
    std::this_thread::sleep_for(200ms);
    window().uncover();
    EXPECT_EQ(waitForScreen(end, 100ms), "") << "drawn again at once, during the wait";
    // The wait still lasts its three seconds, then the start screen.
    EXPECT_EQ(waitForScreen(startScreen(), 4s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}
