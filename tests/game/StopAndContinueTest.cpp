// A game whose process was stopped and continued (Ctrl-Z then fg, SIGSTOP then SIGCONT): the
// library's timer then makes every tick it missed at once. Those are not played; the game is
// paused, as Space pauses it, and goes on from where it was when an arrow key resumes it. A tick
// that waited in the queue for a period or more is not played either.

#include "GameFixture.h"

using standin::describe;

namespace {

class StopAndContinue : public GameFixture {};

// The column of the head in each frame a tick built: the rectangle in the head's colour.
std::vector<int> headColumns() {
    std::vector<int> columns;
    for (const standin::Frame& frame : gameFrames())
        for (const standin::Call& call : frame)
            if (call.name == "al_draw_filled_rectangle" && call.r == 73 && call.g == 163 &&
                call.b == 14)
                columns.push_back(static_cast<int>(call.numbers[0]) / 10);
    return columns;
}

} // namespace

TEST_F(StopAndContinue, theMissedTicksAreNotPlayedAndTheGameIsPaused) {
    struct Case {
        const char* name;
        bool continuedFirst; // the watcher's word may come before the timer's burst, or after
    };
    for (const Case& c :
         {Case{"burst, then the continue", false}, Case{"the continue, then the burst", true}}) {
        SCOPED_TRACE(c.name);
        standin::reset();
        startGameAt(10);
        standin::ticks(3);
        // Stopped for 0.6 s: six ticks made at once when the process runs again, five of them
        // late by a period or more. Stopped 3 s, the game would be over by the left wall.
        if (c.continuedFirst)
            standin::continued();
        standin::burst(6, 0.65);
        if (!c.continuedFirst)
            standin::continued();
        standin::keyDown(ALLEGRO_KEY_LEFT);
        standin::ticks(2);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
        EXPECT_EQ(runProgram(), 0);

        // One cell a tick before the stop and after the resume; the burst's one tick on time
        // (the last, late by less than a period) at most.
        const std::vector<int> columns = headColumns();
        ASSERT_GE(columns.size(), 5u);
        EXPECT_LE(columns.size(), 6u);
        for (std::size_t i = 1; i < columns.size(); ++i)
            EXPECT_EQ(columns[i - 1] - columns[i], 1) << "frame " << i;
        EXPECT_EQ(countInLog(bitmapAt("pause.png", 0, 0)), 1) << "paused once, as by Space";
        const std::vector<std::string> log = describe(standin::calls());
        auto continuedAt = std::find(log.begin(), log.end(), "wait continued");
        ASSERT_NE(continuedAt, log.end());
        EXPECT_EQ(std::find(continuedAt, log.end(), "al_stop_timer 0.1") - continuedAt, 1);
    }
}

TEST_F(StopAndContinue, aTickThatWaitedAPeriodInTheQueueIsNotPlayed) {
    startGameAt(10);
    standin::ticks(2);
    standin::lateTicks(3, 0.15); // the game could not take them for over a period
    standin::lateTicks(1, 0.05);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(headColumns(), (std::vector<int>{17, 16, 15, 14}));
}
