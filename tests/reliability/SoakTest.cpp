// A thousand games in a row through the recording stand-in, each started from the start screen:
// the number of library objects, the snake's nodes, the heap and the call depth must not grow
// from one game to the next.

#include "AllocationCounter.h"
#include "GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

const int games = 1000;

enum class Ending { collideUp, collideDown, collideLeft, collideRight, restartKey, clock };

// How the last game of a run is left, ending the program.
enum class Exit { escapeInGame, closeInGame, closeOnStartScreen };

std::ostream& operator<<(std::ostream& out, Exit exit) {
    switch (exit) {
    case Exit::escapeInGame:
        return out << "Escape during the last game";
    case Exit::closeInGame:
        return out << "the close button during the last game";
    case Exit::closeOnStartScreen:
        return out << "the close button on the start screen";
    }
    return out;
}

struct Plan {
    int speed;
    Ending ending;
    bool pauseFirst;  // Space, then the direction key, before the first tick
    int ticksBeforeR; // for restartKey
};

// A fixed mix: every kind of ending and every speed within the first ten games, two games run
// out the clock, a third of them start with a pause.
Plan planFor(int game) {
    const int speeds[] = {10, 15, 20, 25, 30};
    Plan plan{speeds[game % 5], Ending::collideLeft, game % 3 == 0, game % 11};
    if (game == 3 || game == 996) {
        plan.speed = 10;
        plan.ending = Ending::clock;
    } else if (game % 7 == 5) {
        plan.ending = Ending::restartKey;
    } else {
        const Ending walls[] = {Ending::collideUp, Ending::collideDown, Ending::collideLeft,
                                Ending::collideRight};
        plan.ending = walls[game % 4];
    }
    return plan;
}

bool endsWithPicture(const Plan& plan) {
    return plan.ending != Ending::restartKey;
}

// Scripts one whole game. Every game starts at (180, 190) going left; the tick counts are those
// on which the head first stands beyond a wall. A few spare ticks follow; the finished game's
// timer is stopped by then, so they never come.
void scriptGame(const Plan& plan) {
    startGameAt(plan.speed);
    int firstKey = plan.ending == Ending::collideDown ? ALLEGRO_KEY_DOWN
                   : plan.ending == Ending::collideLeft || plan.ending == Ending::restartKey ||
                           plan.ending == Ending::clock
                       ? ALLEGRO_KEY_LEFT
                       : ALLEGRO_KEY_UP;
    if (plan.pauseFirst)
        standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(firstKey);
    switch (plan.ending) {
    case Ending::collideUp:
        standin::ticks(19);
        break;
    case Ending::collideDown:
        standin::ticks(22);
        break;
    case Ending::collideLeft:
        standin::ticks(20);
        break;
    case Ending::collideRight:
        standin::ticks(1);
        standin::keyDown(ALLEGRO_KEY_RIGHT);
        standin::ticks(19);
        break;
    case Ending::restartKey:
        standin::ticks(plan.ticksBeforeR);
        standin::keyDown(ALLEGRO_KEY_R);
        return;
    case Ending::clock:
        circle(1 + 299 * 10, 10); // round a ten-cell square, clear of every wall
        break;
    }
    standin::ticks(2);
}

void scriptExit(Exit exit) {
    switch (exit) {
    case Exit::escapeInGame:
        startGameAt(10);
        standin::ticks(3);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
        break;
    case Exit::closeInGame:
        startGameAt(10);
        standin::ticks(3);
        standin::closeWindow();
        break;
    case Exit::closeOnStartScreen:
        standin::closeWindow();
        break;
    }
}

// What the allocation probe sees while the games run.
struct Probe {
    const Game* game = nullptr;
    std::size_t scanned = 0; // log entries looked at so far
    int started = 0;         // games whose timer has been created
    int startedNotEmpty = 0; // of them, games that began with segments left in the body
    std::uintptr_t deepest[games + 2] = {}; // lowest stack address seen in each game
};

Probe probe;

// Runs inside every allocation, so inside every recorded library call, the waits included.
void probeStack() {
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::vector<standin::Call>& log = standin::calls();
    for (; probe.scanned < log.size(); ++probe.scanned)
        if (log[probe.scanned].name == "al_create_timer") {
            ++probe.started;
            if (!probe.game->snake.body.isEmpty())
                ++probe.startedNotEmpty;
        }
    const int slot = std::min(probe.started, games + 1);
    if (probe.deepest[slot] == 0 || here < probe.deepest[slot])
        probe.deepest[slot] = here;
}

// The deepest stack reached in the games [from, to).
std::uintptr_t deepestIn(int from, int to) {
    std::uintptr_t deepest = UINTPTR_MAX;
    for (int game = from; game < to; ++game)
        if (probe.deepest[game] != 0)
            deepest = std::min(deepest, probe.deepest[game]);
    return deepest;
}

bool creates(const std::string& name) {
    return name == "al_create_display" || name == "al_load_bitmap" || name == "al_load_font" ||
           name == "al_create_event_queue" || name == "al_create_timer";
}

bool destroys(const std::string& name) {
    return name == "al_destroy_display" || name == "al_destroy_bitmap" ||
           name == "al_destroy_font" || name == "al_destroy_event_queue" ||
           name == "al_destroy_timer";
}

// A short run before the measured one, so the stand-in's own containers have grown to their
// working size and the heap count compares like with like.
void warmUp() {
    standin::reset();
    standin::ticks(1); // dropped: no timer yet
    startGameAt(10);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
    {
        Game game;
        game.startScreen();
    }
    standin::reset();
}

class SoakTest : public GameFixture, public ::testing::WithParamInterface<Exit> {};

TEST_P(SoakTest, aThousandGamesLeaveNothingBehindAndDoNotNest) {
    standin::setRandom({10, 17, 3}); // food on the leftward path: left games grow the body
    warmUp();
    const long long heapBefore = allocations::live();

    int pictures = 0;
    for (int game = 0; game < games - 1; ++game) {
        scriptGame(planFor(game));
        pictures += endsWithPicture(planFor(game)) ? 1 : 0;
    }
    scriptExit(GetParam());
    const int gamesPlayed = GetParam() == Exit::closeOnStartScreen ? games - 1 : games;
    {
        Game game;
        probe = Probe{};
        probe.game = &game;
        allocations::setHook(probeStack);
        game.startScreen();
        allocations::setHook(nullptr);
    }

    EXPECT_EQ(probe.started, gamesPlayed);
    EXPECT_EQ(probe.startedNotEmpty, 0) << "a game began with the last game's segments";
    // Only the spare ticks after each end by the clock or a collision are dropped.
    EXPECT_EQ(standin::dropped(), std::vector<std::string>(2 * pictures, "tick"));

    // Library objects: at each game's start exactly the window, the two queues, six pictures, the
    // font and this game's timer are alive; at the end nothing is, each destroyed once.
    int live = 0, created = 0, destroyed = 0, timerStarts = 0, wrongCounts = 0;
    for (const standin::Call& call : standin::calls()) {
        if (creates(call.name)) {
            ++live;
            ++created;
        }
        if (destroys(call.name)) {
            --live;
            ++destroyed;
        }
        if (call.name == "al_create_timer") {
            const Plan plan = planFor(timerStarts);
            const double period = timerStarts < games - 1 ? 1.0 / plan.speed : 0.1;
            EXPECT_DOUBLE_EQ(call.numbers.at(0), period) << "timer of game " << timerStarts;
            ++timerStarts;
            if (live != 11 && ++wrongCounts < 5)
                ADD_FAILURE() << live << " live objects when game " << timerStarts << " began";
        }
    }
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(created, destroyed);
    EXPECT_EQ(created, 10 + gamesPlayed);
    EXPECT_TRUE(standin::liveObjects().empty());

    int endPictures = 0;
    for (const standin::Call& call : standin::calls())
        if (call.name == "al_draw_bitmap" && call.numbers.at(1) == 140)
            ++endPictures;
    const auto longWaits = [] {
        const std::vector<double> rests = standin::rests();
        return std::count(rests.begin(), rests.end(), 3.0);
    }();
    EXPECT_EQ(longWaits, pictures) << "games that ended by the clock or a collision";
    EXPECT_EQ(endPictures, pictures + (GetParam() == Exit::escapeInGame ? 1 : 0));

    // The loop is flat: no game reaches deeper into the stack than the first ten did.
    const std::uintptr_t firstTen = deepestIn(1, 11);
    const std::uintptr_t rest = deepestIn(11, games + 2);
    EXPECT_GE(rest + 512, firstTen)
        << "the stack grew by " << (firstTen - rest) << " bytes after the tenth game";
    const int loggedCalls = static_cast<int>(standin::calls().size());

    standin::reset();
    EXPECT_EQ(allocations::live(), heapBefore) << "objects left on the heap by the games";
    RecordProperty("loggedCalls", loggedCalls);
}

INSTANTIATE_TEST_SUITE_P(Exits, SoakTest,
                         ::testing::Values(Exit::escapeInGame, Exit::closeInGame,
                                           Exit::closeOnStartScreen));

} // namespace
