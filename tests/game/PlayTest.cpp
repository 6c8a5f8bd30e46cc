// One game: its start, the frame a tick builds, the keys, pause and resume, and the four ways a
// game ends, with what each draws, waits and writes to the record file.

#include "GameFixture.h"
#include "Round.h"
#include "StandinDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

using standin::describe;

namespace {

class Play : public GameFixture {};

using Bytes = std::vector<unsigned char>;

} // namespace

TEST_F(Play, theFirstFrameComesWithTheFirstTickAndShowsTheClockAtFourFiftyNine) {
    startGameAt(10);
    standin::ticks(1);
    EXPECT_EQ(runProgram(), 0);

    const std::vector<std::string> expected = {
        "al_create_timer 0.1",
        "al_register_event_source timer",
        "al_start_timer 0.1",
        "clear 0 0 0", // not flipped: the start screen stays until the first tick
        "wait tick",
        "clear 54 54 54",
        "rect 0 0 360 20 45 45 45",
        "text 288 4 4:59",
        "rect 170 190 180 200 73 163 14", // the head, one cell left of its start
        "rect 50 70 60 80 255 255 0",     // the food
        "text 10 4 SCORE  0",
        "rect 336 4 348 16 255 255 0", // the target colour's swatch
        "flip",
    };
    EXPECT_EQ(linesFrom("al_create_timer 0.1", expected.size()), expected);
    for (const standin::Call& call : standin::callsNamed("al_draw_textf")) {
        EXPECT_EQ(std::vector<int>({call.r, call.g, call.b}), std::vector<int>({255, 255, 255}));
        EXPECT_EQ(call.numbers.at(2), 0) << "left-aligned, no flags";
    }
}

TEST_F(Play, eachSpeedHasItsTimerPeriodAndSinglePrecisionIncrement) {
    struct Level {
        int speed;
        std::uint32_t bits;
    };
    const Level levels[] = {
        {10, 0x3DCCCCCD}, {15, 0x3D99999A}, {20, 0x3D4CCCCD}, {25, 0x3D23D70A}, {30, 0x3D0F5C29},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.speed);
        const float acrescimo = acrescimoFor(level.speed);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &acrescimo, sizeof bits);
        EXPECT_EQ(bits, level.bits);

        standin::reset();
        startGameAt(level.speed);
        runProgram();
        ASSERT_EQ(standin::callsNamed("al_create_timer").size(), 1u);
        EXPECT_EQ(standin::callsNamed("al_create_timer")[0].numbers[0], 1.0 / level.speed);
    }
}

TEST_F(Play, tickClockStepsBackOneSecondAndWrapsTheMinute) {
    struct Case {
        int minutes, seconds, nextMinutes, nextSeconds;
    };
    for (const Case& c : {Case{5, 0, 4, 59}, Case{4, 10, 4, 9}, Case{1, 0, 0, 59}, Case{0, 1, 0, 0},
                          Case{0, 0, -1, 59}}) {
        int minutes = c.minutes, seconds = c.seconds;
        Game::tickClock(minutes, seconds);
        EXPECT_EQ(minutes, c.nextMinutes) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(seconds, c.nextSeconds) << c.minutes << ":" << c.seconds;
    }
}

TEST_F(Play, aReversalIsDroppedAndOnlyTheLatestKeyBeforeATickCounts) {
    struct Case {
        const char* name;
        std::vector<int> beforeSecondTick, beforeThirdTick;
        Cell third, fourth; // the head after the third and the fourth tick
    };
    const int up = ALLEGRO_KEY_UP, down = ALLEGRO_KEY_DOWN, left = ALLEGRO_KEY_LEFT,
              right = ALLEGRO_KEY_RIGHT;
    const Case cases[] = {
        {"right while going left", {}, {right}, {150, 190}, {140, 190}},
        {"up then right while going left", {}, {up, right}, {150, 190}, {140, 190}},
        {"up while going left", {}, {up}, {160, 180}, {160, 170}},
        {"up while going down", {down}, {up}, {170, 210}, {170, 220}},
        {"up then left while going down", {down}, {up, left}, {160, 200}, {150, 200}},
        {"left while going left", {left}, {left}, {150, 190}, {140, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        startGameAt(10);
        standin::ticks(1);
        for (int key : c.beforeSecondTick)
            standin::keyDown(key);
        standin::ticks(1);
        for (int key : c.beforeThirdTick)
            standin::keyDown(key);
        standin::ticks(2);
        runProgram();
        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(headIn(frames[2]), c.third);
        EXPECT_EQ(headIn(frames[3]), c.fourth);
        // A direction key while running only steers: the timer is started once, by the game.
        EXPECT_EQ(standin::callsNamed("al_start_timer").size(), 1u);
    }
}

TEST_F(Play, spaceAndF1PauseOnceAndADirectionKeyResumesAtTheNextTick) {
    startGameAt(10);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::ticks(3); // a stopped timer sends nothing
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_F1);
    standin::keyDown(ALLEGRO_KEY_UP);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_F1);
    runProgram();

    const std::vector<std::string> expected = {
        "wait key down 75",   "al_stop_timer 0.1", "bitmap pause.png 0 0", "flip",
        "wait key down 75",   "wait key down 47",  "open Readme.htm",      "wait key down 84",
        "al_start_timer 0.1", "wait tick",         "clear 54 54 54",
    };
    EXPECT_EQ(linesFrom("wait key down 75", expected.size()), expected);
    EXPECT_EQ(standin::dropped(), std::vector<std::string>(3, "tick"));

    // F1 while running pauses first, then opens the help page.
    const std::vector<std::string> f1 = {"wait key down 47", "al_stop_timer 0.1",
                                         "bitmap pause.png 0 0", "flip", "open Readme.htm"};
    const std::vector<std::string> log = describe(standin::calls());
    auto second = std::find(std::find(log.begin(), log.end(), "wait key down 47") + 1, log.end(),
                            "wait key down 47");
    ASSERT_GE(log.end() - second, 5);
    EXPECT_EQ(std::vector<std::string>(second, second + 5), f1);

    // The pause picture is drawn over the last frame without clearing; the snake then goes on
    // from where it stopped, upwards.
    const std::vector<standin::Frame> frames = gameFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(headIn(frames[0]), (Cell{170, 190}));
    EXPECT_EQ(headIn(frames[1]), (Cell{170, 180}));
    EXPECT_EQ(describe(standin::frames()[2]),
              std::vector<std::string>{bitmapAt("pause.png", 0, 0)});
}

TEST_F(Play, keyReleasesRepeatsOtherKeysAndTheMouseDoNothingDuringAGame) {
    startGameAt(10);
    standin::ticks(1);
    standin::keyUp(ALLEGRO_KEY_SPACE);
    standin::keyRepeat(ALLEGRO_KEY_SPACE);
    standin::keyRepeat(ALLEGRO_KEY_ESCAPE);
    standin::keyDown(ALLEGRO_KEY_A);
    standin::keyDown(ALLEGRO_KEY_ENTER);
    standin::mouseMove(100, 100);
    standin::click(238, 253); // the start button's place
    standin::click(340, 17);  // the help hotspot's place
    standin::click(185, 199, 2);
    standin::ticks(1);
    runProgram();

    const std::vector<std::string> log = linesFrom("flip", 100);
    // Past the start screen's flip: the first frame, then nothing but waits until the next tick.
    auto firstFrameEnd = std::find(log.begin() + 1, log.end(), "flip");
    ASSERT_NE(firstFrameEnd, log.end());
    auto nextTick = std::find(firstFrameEnd, log.end(), "wait tick");
    ASSERT_NE(nextTick, log.end());
    EXPECT_EQ(nextTick - firstFrameEnd - 1, 9) << "nine ignored events, each only waited for";
    for (auto line = firstFrameEnd + 1; line != nextTick; ++line)
        EXPECT_EQ(line->rfind("wait ", 0), 0u) << *line;
    EXPECT_EQ(gameFrames().size(), 2u);
    EXPECT_EQ(headIn(gameFrames()[1]), (Cell{160, 190}));
}

TEST_F(Play, escapeTheCloseButtonAndRLeaveTheGameEachTheirOwnWay) {
    struct Case {
        const char* name;
        void (*leave)();
        std::string event;
        std::vector<std::string> after; // what follows the event, up to the first release step
        Bytes file;                     // the record file afterwards; it held -1, the score is 0
    };
    const Bytes minusOne = {0xFF, 0xFF, 0xFF, 0xFF};
    const Case cases[] = {
        {"Escape",
         [] { standin::keyDown(ALLEGRO_KEY_ESCAPE); },
         "wait key down 59",
         {bitmapAt("Lose.png", 0, 140), "flip", "rest 1", "al_destroy_display"},
         {0, 0, 0, 0}},
        {"close button",
         [] { standin::closeWindow(); },
         "wait close",
         {"rest 1", "al_destroy_display"},
         {0, 0, 0, 0}},
        {"R",
         [] { standin::keyDown(ALLEGRO_KEY_R); },
         "wait key down 18",
         {"al_stop_timer 0.1", bitmapAt("start.png", 0, 0), "flip", "wait close",
          "al_destroy_display"},
         minusOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        writeRecordFile(minusOne);
        startGameAt(10);
        standin::ticks(3);
        c.leave();
        EXPECT_EQ(runProgram(), 0);
        std::vector<std::string> expected = c.after;
        expected.insert(expected.begin(), c.event);
        EXPECT_EQ(linesFrom(c.event, expected.size()), expected);
        EXPECT_EQ(recordFileBytes(), c.file);
        EXPECT_EQ(standin::callsNamed("al_destroy_display").size(), 1u);
        EXPECT_EQ(standin::callsNamed("pauseConsole").size(), 1u);
    }
}

TEST_F(Play, theEndByCollisionShowsWinOnATieOrBetterAndWritesOnlyABetterScore) {
    struct Case {
        const char* name;
        Bytes before;
        std::string picture;
        Bytes after;
    };
    const Case cases[] = {
        {"beats the record", {0xFF, 0xFF, 0xFF, 0xFF}, "Win.png", {0, 0, 0, 0}},
        {"ties the record", {0, 0, 0, 0}, "Win.png", {0, 0, 0, 0}},
        {"ties a missing record", {}, "Win.png", {}},
        {"stays below the record", {5, 0, 0, 0}, "Lose.png", {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        removeRecordFile();
        if (!c.before.empty())
            writeRecordFile(c.before);
        startGameAt(10);
        standin::ticks(20); // 18 cells to the left edge, one beyond it, and the test
        runProgram();

        EXPECT_EQ(gameFrames().size(), 20u);
        // The ending tick's steps as far as the collision, as ever; then the board as the last
        // frame showed it, snake, score and swatch, and the end picture over that.
        const std::int32_t record = c.before.empty() ? 0
                                                     : c.before[0] | c.before[1] << 8 |
                                                           c.before[2] << 16 | c.before[3] << 24;
        std::vector<std::string> end = {
            "clear 54 54 54",
            "rect 0 0 360 20 45 45 45",
            "text 144 4 RECORD  " + std::to_string(record),
            "text 288 4 4:58",
        };
        const std::vector<std::string> last = describe(gameFrames()[18]);
        EXPECT_NE(std::find(last.begin(), last.end(), "text 10 4 SCORE  0"), last.end());
        end.insert(end.end(), last.begin(), last.end());
        end.push_back(bitmapAt(c.picture, 0, 140));
        EXPECT_EQ(describe(gameFrames().back()), end);
        EXPECT_EQ(linesFrom("rest 3", 3),
                  (std::vector<std::string>{"rest 3", bitmapAt("start.png", 0, 0), "flip"}));
        EXPECT_EQ(recordFileBytes(), c.after);
        EXPECT_EQ(countInLog("rest 1"), 0);
    }
}

TEST_F(Play, aFoodEatenCountsAtOnceAndItsScoreIsWrittenAtTheEnd) {
    // Cyan food at (100, 190), on the head's way to the left edge: eaten on the ninth tick.
    standin::setRandom({10, 17, 1});
    startGameAt(10);
    standin::ticks(20);
    runProgram();

    const std::vector<standin::Frame> frames = gameFrames();
    ASSERT_EQ(frames.size(), 20u);
    EXPECT_EQ(standin::texts(frames[7]).back(), "SCORE  0");
    EXPECT_EQ(standin::texts(frames[8]).back(), "SCORE  1");
    // With an empty body the new segment shows at once, on the cell the head has just left.
    const std::vector<std::string> ninth = describe(frames[8]);
    EXPECT_NE(std::find(ninth.begin(), ninth.end(), "rect 100 190 110 200 0 255 255"), ninth.end());
    EXPECT_EQ(recordFileBytes(), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(describe(frames.back()).back(), bitmapAt("Win.png", 0, 140));
}

TEST_F(Play, aGameLeftWhilePausedDoesNotLeaveTheNextOnePaused) {
    startGameAt(10);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_R);
    startGameAt(10);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    runProgram();

    EXPECT_EQ(standin::callsNamed("al_stop_timer").size(), 2u);
    EXPECT_EQ(countInLog(bitmapAt("pause.png", 0, 0)), 2);
}

TEST_F(Play, aTickMadeBeforeAPauseIsNotPlayedUnderThePausePicture) {
    // The tick waits in the queue behind what paused the game, and is taken after the timer
    // stopped: playing it would draw a frame over the pause picture and move the snake.
    const std::function<void()> pauses[] = {
        [] { standin::keyDown(ALLEGRO_KEY_SPACE); },
        [] { standin::keyDown(ALLEGRO_KEY_F1); },
        [] { standin::focusOut(); },
        [] { standin::continued(); },
    };
    for (const std::function<void()>& pauseNow : pauses) {
        SCOPED_TRACE(&pauseNow - pauses);
        standin::reset();
        startGameAt(10);
        standin::ticks(1);
        pauseNow();
        standin::tickMadeMeanwhile();
        standin::keyDown(ALLEGRO_KEY_UP);
        standin::ticks(1);
        runProgram();

        EXPECT_TRUE(standin::dropped().empty()) << "the tick made meanwhile was not served";
        EXPECT_EQ(countInLog("wait tick"), 3);
        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(headIn(frames[1]), (Cell{170, 180})) << "moved while paused";
        const std::vector<standin::Frame> shown = standin::frames();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(describe(shown[2]).back(), bitmapAt("pause.png", 0, 0));
    }
}
