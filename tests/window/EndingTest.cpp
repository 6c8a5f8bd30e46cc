#include "WindowTest.h"

#include <X11/keysym.h>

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
