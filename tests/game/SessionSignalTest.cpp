// The session's signals (SIGTERM, SIGHUP and SIGINT, which the game does not tell apart) end the
// program as the window's close button does: during a game the record is saved and the game
// waits a second; on a start screen the program ends at once. Everything is released once.

#include "GameFixture.h"

#include <algorithm>
#include <functional>

namespace {

class SessionSignal : public GameFixture {};

using Bytes = std::vector<unsigned char>;

// The log after the wait that took the signal, up to the console's pause.
std::vector<std::string> afterTheSignal() {
    const std::vector<std::string> log = standin::describe(standin::calls());
    auto from = std::find(log.begin(), log.end(), "wait signal");
    if (from == log.end())
        return {"no wait took the signal"};
    return {from + 1, std::find(from, log.end(), "pauseConsole")};
}

const std::vector<std::string> released = {
    "al_destroy_display",          "al_destroy_event_queue",
    "al_destroy_event_queue",      "al_destroy_bitmap icon.png",
    "al_destroy_bitmap pause.png", "al_destroy_bitmap Lose.png",
    "al_destroy_bitmap Win.png",   "al_destroy_bitmap start.png",
    "al_destroy_bitmap star.png",  "al_destroy_font TPBAFK-Regular.otf"};

} // namespace

TEST_F(SessionSignal, endsTheProgramAsTheCloseButtonDoes) {
    struct Case {
        const char* where;
        std::function<void()> before;
        std::vector<std::string> first; // what the signal causes before the release
        bool timer;                     // whether a game's timer is destroyed too
        Bytes file;                     // the record file at the end; it held -1
    };
    const Bytes minusOne = {0xFF, 0xFF, 0xFF, 0xFF};
    const Case cases[] = {
        {"the first start screen", [] {}, {}, false, minusOne},
        {"a game", [] { startGameAt(10), standin::ticks(3); }, {"rest 1"}, true, {0, 0, 0, 0}},
        {"a paused game",
         [] { startGameAt(10), standin::ticks(3), standin::keyDown(ALLEGRO_KEY_SPACE); },
         {"rest 1"},
         true,
         {0, 0, 0, 0}},
        {"the restart screen",
         [] { startGameAt(10), standin::ticks(3), standin::keyDown(ALLEGRO_KEY_R); },
         {},
         true,
         minusOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        standin::reset();
        writeRecordFile(minusOne);
        c.before();
        standin::sessionSignal();
        click::start(); // never reaches the program
        EXPECT_EQ(runProgram(), 0);

        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), released.begin(), released.end());
        expected.push_back("al_destroy_user_event_source");
        if (c.timer)
            expected.push_back("al_destroy_timer 0.1");
        EXPECT_EQ(afterTheSignal(), expected);
        EXPECT_EQ(recordFileBytes(), c.file);
        EXPECT_TRUE(standin::liveObjects().empty());
        EXPECT_EQ(standin::callsNamed("pauseConsole").size(), 1u);
        EXPECT_EQ(errors, "");
    }
}
