#include "WindowTest.h"

#include <X11/keysym.h>
#include <thread>

namespace {

struct WallCase {
    int32_t storedRecord;
    const char* picture; // what a score of 0 or 1 earns against that record
};

void PrintTo(const WallCase& c, std::ostream* out) {
    *out << "record " << c.storedRecord << ", " << c.picture;
}

class RunIntoWall : public WindowTest, public ::testing::WithParamInterface<WallCase> {};

} // namespace

TEST_P(RunIntoWall, headRunsLeftIntoTheWallThenEndPictureThenStartScreen) {
    const WallCase& c = GetParam();
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(c.storedRecord));
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();

    // The end picture over the board as the last frame showed it: the score in the status bar,
    // the field above the picture clear but for the food (the head has gone past the wall).
    const Frame picture = withPicture(unknownFrame(), c.picture, 0, 140);
    const auto isEnd = [&](const Frame& frame) {
        return differences(frame, picture).empty() &&
               frame.count(Rgb{255, 255, 255}, {10, 4, 100, 16}) > 0 &&
               frame.count(clearColour, {0, 20, windowWidth, 140}) >= windowWidth * 120 - 100;
    };

    // Follow the head to the wall. The renderer may show a frame late, so the first frame is
    // not always caught; but no frame may show the head still on its start cell (180, 190).
    std::vector<Frame::Box> heads;
    std::optional<std::chrono::steady_clock::time_point> started;
    Frame last = waitForFrame(
        [&](const Frame& frame) {
            if (isGameFrame(frame)) {
                started = started.value_or(std::chrono::steady_clock::now());
                heads.push_back(*headOf(frame));
                return false;
            }
            return isEnd(frame);
        },
        8s);
    ASSERT_TRUE(isEnd(last)) << c.picture << ": " << differences(last, picture);
    auto endShown = std::chrono::steady_clock::now();
    ASSERT_FALSE(heads.empty()) << "no game frame";
    EXPECT_LE(heads.front().x1, 170);
    EXPECT_GE(heads.front().x1, 150) << "the first frames come with the first ticks";
    EXPECT_LE(heads.back().x1, 20) << "the head reached the wall";
    for (const Frame::Box& head : heads) {
        EXPECT_EQ(head.x1 % 10, 0);
        EXPECT_EQ(head.x2, head.x1 + 10);
        EXPECT_EQ(head.y1, 190);
        EXPECT_EQ(head.y2, 200);
    }
    EXPECT_GT(endShown - *started, 1500ms) << "17 more cells at 10 a second";

    EXPECT_EQ(waitForScreen(startScreen(), 8s), "");
    auto back = std::chrono::steady_clock::now() - endShown;
    EXPECT_GT(back, 2700ms);
    EXPECT_LT(back, 4500ms);

    std::string stored = record();
    if (c.storedRecord > 1) {
        EXPECT_EQ(stored, recordBytes(c.storedRecord)) << "a lower score writes nothing";
    } else {
        // A score of 0, or 1 when the food lay in the head's path, replaces -1.
        EXPECT_TRUE(stored == recordBytes(0) || stored == recordBytes(1));
    }
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredRecord, RunIntoWall,
                         ::testing::Values(WallCase{5, "Lose.png"}, WallCase{-1, "Win.png"}),
                         [](const auto& info) {
                             return info.param.storedRecord > 1 ? std::string("belowTheRecord")
                                                                : std::string("aboveTheRecord");
                         });

TEST_F(WindowTest, spacePausesAndAnArrowResumesAndSteers) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));

    window().press(XK_space);
    Frame paused = withPicture(unknownFrame(), "pause.png", 0, 0);
    ASSERT_EQ(waitForScreen(paused, 2s), "");
    // The clock is stopped: nothing is drawn while paused.
    Frame still = window().capture();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(differences(window().capture(), still, 0), "");

    window().press(XK_Up);
    Frame moving = waitForFrame(
        [](const Frame& f) {
            auto head = headOf(f);
            return isGameFrame(f) && head && head->y1 < 170;
        },
        3s);
    auto head = headOf(moving);
    ASSERT_TRUE(head.has_value()) << "the game did not go on";
    EXPECT_LT(head->y1, 170) << "the head turned up";
    EXPECT_EQ(head->x2 - head->x1, 10);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

TEST_F(WindowTest, rGoesBackToTheStartScreenAtOnceWithoutSaving) {
    PlayFolder::write(folder().game() / "record.mvr", recordBytes(-1));
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));

    window().press(XK_r);
    EXPECT_EQ(waitForScreen(startScreen(), 1s), "");
    EXPECT_EQ(record(), recordBytes(-1)) << "R saves nothing, though 0 beats -1";

    // And the next game starts afresh.
    clickStart();
    Frame first = waitForGameFrame();
    ASSERT_TRUE(isGameFrame(first));
    EXPECT_GE(headOf(first)->x1, 150);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}
