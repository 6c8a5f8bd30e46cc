// Ten thousand events in bursts, on the start screen, during a game, during a pause and on the
// restart screen. Every event served is checked against what it should cause: nothing for what
// is to be ignored, exactly its response for what is to be handled.

#include "GameFixture.h"
#include "ScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using screen::helpHotspot;
using screen::marksSwitch;
using screen::speedButtons;
using screen::startButton;

bool isGameKey(int key) {
    switch (key) {
    case ALLEGRO_KEY_R:
    case ALLEGRO_KEY_F1:
    case ALLEGRO_KEY_ESCAPE:
    case ALLEGRO_KEY_SPACE:
    case ALLEGRO_KEY_LEFT:
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_UP:
    case ALLEGRO_KEY_DOWN:
    case ALLEGRO_KEY_F11: // on every screen
        return true;
    default:
        return false;
    }
}

// Writes the script: bursts of events of one kind at a time.
class Flood {
  public:
    explicit Flood(unsigned seed) : rng(seed) {}

    enum class Where { screen, running, paused };

    // `count` events in bursts. On a screen any key but F11 goes and clicks avoid the start
    // button; in a game, keys of the game's key table are left out (`paused` lets Space and F1
    // in) and clicks go anywhere.
    void burst(Where where, int count, bool withTicks) {
        while (count > 0) {
            int length = std::min(count, 1 + pick(40));
            int kind = pick(withTicks ? 7 : 6);
            for (int i = 0; i < length; ++i)
                one(where, kind);
            count -= length;
        }
    }

    int scripted = 0;
    int ticks = 0; // of those scripted

    int pick(int bound) { return static_cast<int>(rng() % static_cast<unsigned>(bound)); }

  private:
    void one(Where where, int kind) {
        ++scripted;
        const int x = pick(400) - 20, y = pick(440) - 20;
        switch (kind) {
        case 0:
            if (where == Where::screen && startButton.contains(x, y))
                standin::click(x, startButton.bottom + 1, 1 + pick(3));
            else
                standin::click(x, y, 1 + pick(3));
            break;
        case 1:
            standin::mouseMove(x, y);
            break;
        case 2:
            standin::mouseUp(x, y, 1 + pick(3));
            break;
        case 3:
            standin::keyUp(1 + pick(ALLEGRO_KEY_MAX - 1));
            break;
        case 4:
            standin::keyRepeat(1 + pick(ALLEGRO_KEY_MAX - 1));
            break;
        case 5:
            standin::keyDown(keyFor(where));
            break;
        default:
            standin::ticks(1);
            ++ticks;
            break;
        }
    }

    int keyFor(Where where) {
        if (where == Where::paused && pick(4) == 0)
            return pick(2) == 0 ? ALLEGRO_KEY_SPACE : ALLEGRO_KEY_F1;
        for (;;) {
            int key = 1 + pick(ALLEGRO_KEY_MAX - 1);
            if (where == Where::screen ? key != ALLEGRO_KEY_F11 : !isGameKey(key))
                return key;
        }
    }

    std::mt19937 rng;
};

// One served event and the calls made in answer to it, up to the next wait.
struct Answer {
    std::string event;
    std::vector<standin::Call> calls;
    std::vector<std::string> described;
};

std::vector<Answer> answers() {
    std::vector<Answer> found;
    for (const standin::Call& call : standin::calls()) {
        if (call.name == "al_wait_for_event") {
            found.push_back(Answer{call.text, {}, {}});
            continue;
        }
        if (found.empty())
            continue;
        found.back().calls.push_back(call);
        // A timer's start and stop are told by name; its period is checked at its creation.
        const bool timer = call.name == "al_start_timer" || call.name == "al_stop_timer";
        found.back().described.push_back(timer ? call.name : standin::describe(call));
    }
    return found;
}

bool parseClick(const std::string& event, int& x, int& y) {
    return std::sscanf(event.c_str(), "mouse down %d,%d", &x, &y) == 2;
}

bool parseKeyDown(const std::string& event, int& key) {
    return std::sscanf(event.c_str(), "key down %d", &key) == 1;
}

// The start picture with a star on every speed button from 15 up to the one clicked.
std::vector<std::string> speedChoiceDrawn(int button) {
    std::vector<std::string> drawn{"bitmap start.png 0 0"};
    for (int i = 1; i <= button; ++i)
        drawn.push_back(bitmapAt("star.png", speedButtons[i].area.left, speedButtons[i].area.top));
    drawn.push_back("flip");
    return drawn;
}

// Checks every answer in order, following the screens and the game as the events move them.
class Checker {
  public:
    void check(const std::vector<Answer>& all) {
        for (const Answer& answer : all) {
            switch (phase) {
            case Phase::screen:
                onScreen(answer);
                break;
            case Phase::running:
                onRunning(answer);
                break;
            case Phase::paused:
                onPaused(answer);
                break;
            case Phase::over:
                ADD_FAILURE() << "an event was served after the program ended: " << answer.event;
                break;
            }
            if (::testing::Test::HasFailure() && ++failures > 5)
                return;
        }
    }

    int frames = 0;
    int helpOpened = 0;
    int speedRedraws = 0;
    int switches = 0; // clicks on the marks' switch
    std::vector<double> timerPeriods;

  private:
    enum class Phase { screen, running, paused, over };

    // The start picture and its stars as a speed button draws them, then, while the marks are
    // on, the marks' rectangles before the flip.
    void expectSpeedChoice(const Answer& answer, int button) {
        const std::vector<std::string> plain = speedChoiceDrawn(button);
        if (!marked) {
            EXPECT_EQ(answer.described, plain) << answer.event;
            return;
        }
        ASSERT_GT(answer.described.size(), plain.size()) << answer.event;
        EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 1, answer.described.begin()));
        EXPECT_EQ(answer.described.back(), "flip");
        for (std::size_t i = plain.size() - 1; i + 1 < answer.described.size(); ++i)
            EXPECT_EQ(answer.described[i].rfind("rect ", 0), 0u) << answer.described[i];
    }

    void expectNothing(const Answer& answer) {
        EXPECT_TRUE(answer.calls.empty())
            << "\"" << answer.event << "\" should be ignored but drew or called "
            << answer.described.front();
    }

    void onScreen(const Answer& answer) {
        int x = 0, y = 0;
        if (answer.event == "close") {
            phase = Phase::over;
            return;
        }
        if (!parseClick(answer.event, x, y))
            return expectNothing(answer);
        for (int i = 0; i < 5; ++i)
            if (speedButtons[i].area.contains(x, y)) {
                expectSpeedChoice(answer, i);
                chosenSpeed = 10 + 5 * i;
                ++speedRedraws;
                return;
            }
        if (marksSwitch.contains(x, y)) {
            marked = !marked;
            ++switches;
            expectSpeedChoice(answer, (chosenSpeed - 10) / 5);
            return;
        }
        if (helpHotspot.contains(x, y)) {
            ++helpOpened;
            EXPECT_EQ(answer.described, std::vector<std::string>{"open Readme.htm"});
            return;
        }
        if (!startButton.contains(x, y))
            return expectNothing(answer);
        for (const standin::Call& call : answer.calls)
            if (call.name == "al_create_timer")
                timerPeriods.push_back(call.numbers.at(0));
        EXPECT_DOUBLE_EQ(timerPeriods.back(), 1.0 / chosenSpeed) << "the game's speed";
        chosenSpeed = 10;
        phase = Phase::running;
        headX = 180, headY = 190, direction = requested = 2;
    }

    void onRunning(const Answer& answer) {
        int key = 0;
        if (answer.event == "tick")
            return onTick(answer);
        if (answer.event == "close") {
            phase = Phase::over;
            return;
        }
        if (!parseKeyDown(answer.event, key))
            return expectNothing(answer);
        if (setsDirection(key))
            return expectNothing(answer);
        if (key == ALLEGRO_KEY_SPACE || key == ALLEGRO_KEY_F1) {
            std::vector<std::string> paused{"al_stop_timer", "bitmap pause.png 0 0", "flip"};
            if (key == ALLEGRO_KEY_F1)
                paused.push_back("open Readme.htm");
            helpOpened += key == ALLEGRO_KEY_F1 ? 1 : 0;
            EXPECT_EQ(answer.described, paused) << answer.event;
            phase = Phase::paused;
            return;
        }
        if (key == ALLEGRO_KEY_R) {
            ASSERT_FALSE(answer.described.empty());
            EXPECT_EQ(answer.described.front(), "al_stop_timer") << "R stops the timer";
            Answer screen = answer;
            screen.described.erase(screen.described.begin());
            expectSpeedChoice(screen, 0);
            phase = Phase::screen;
            return;
        }
        if (key == ALLEGRO_KEY_ESCAPE) {
            phase = Phase::over;
            return;
        }
        expectNothing(answer);
    }

    void onPaused(const Answer& answer) {
        int key = 0;
        EXPECT_NE(answer.event, "tick") << "a stopped timer ticked";
        if (!parseKeyDown(answer.event, key))
            return expectNothing(answer);
        if (setsDirection(key)) {
            EXPECT_EQ(answer.described, std::vector<std::string>{"al_start_timer"});
            phase = Phase::running;
            return;
        }
        if (key == ALLEGRO_KEY_F1) {
            ++helpOpened;
            EXPECT_EQ(answer.described, std::vector<std::string>{"open Readme.htm"});
            return;
        }
        expectNothing(answer);
    }

    bool setsDirection(int key) {
        const int keys[] = {ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT};
        for (int d = 0; d < 4; ++d)
            if (key == keys[d]) {
                requested = d;
                return true;
            }
        return false;
    }

    // One whole frame, with the head one cell further along the steered path.
    void onTick(const Answer& answer) {
        ++frames;
        ASSERT_FALSE(answer.described.empty());
        EXPECT_EQ(answer.described.front(), "clear 54 54 54");
        EXPECT_EQ(answer.described.back(), "flip");
        EXPECT_EQ(countOf(answer.described, "flip"), 1);
        const int opposite[] = {1, 0, 3, 2};
        if (requested != opposite[direction])
            direction = requested;
        const int dx[] = {0, 0, -10, 10}, dy[] = {-10, 10, 0, 0};
        headX += dx[direction];
        headY += dy[direction];
        const std::string head = "rect " + std::to_string(headX) + " " + std::to_string(headY) +
                                 " " + std::to_string(headX + 10) + " " +
                                 std::to_string(headY + 10) + " 73 163 14";
        EXPECT_EQ(countOf(answer.described, head), 1) << "head not at " << headX << "," << headY;
    }

    Phase phase = Phase::screen;
    int chosenSpeed = 10;
    bool marked = false;
    int headX = 180, headY = 190, direction = 2, requested = 2;
    int failures = 0;
};

// A game's stretch of `ticks` ticks round a ten-cell square from the start cell, with a burst of
// other events before each tick. `step` counts on from where the last stretch stopped.
void steer(Flood& flood, int ticks, int eventsPerTick, int& step) {
    circle(ticks, 10, step,
           [&] { flood.burst(Flood::Where::running, flood.pick(2 * eventsPerTick + 1), false); });
}

class EventFlood : public GameFixture {};

TEST_F(EventFlood, tenThousandEventsAreEachHandledOrIgnoredAsTheyShouldBe) {
    standin::setRandom({5, 5, 2}); // the food at (50, 70), off the steered square
    Flood flood(20240607);

    // The first start screen: no timer yet, so its ticks are dropped.
    const int screenTicks = 300;
    standin::ticks(screenTicks);
    flood.burst(Flood::Where::screen, 2500, false);
    click::start();

    int step = 0;
    steer(flood, 120, 12, step);
    // A pause, flooded; its ticks are dropped while the timer is stopped.
    standin::keyDown(ALLEGRO_KEY_SPACE);
    const int pausedTicks = 400;
    standin::ticks(pausedTicks);
    flood.burst(Flood::Where::paused, 2500, false);
    standin::keyDown(circleKey(step, 10)); // resumes, on the same course
    steer(flood, 60, 10, step);
    standin::keyDown(ALLEGRO_KEY_R);

    // The restart screen: the finished game's timer is stopped, so its ticks are dropped.
    const int ticksBefore = flood.ticks;
    flood.burst(Flood::Where::screen, 2000, true);
    const int restartTicks = flood.ticks - ticksBefore;
    ASSERT_GT(restartTicks, 0);
    click::start();
    step = 0;
    steer(flood, 40, 10, step);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);

    {
        Game game;
        ASSERT_TRUE(game.startScreen());
    }

    const std::vector<Answer> all = answers();
    Checker checker;
    checker.check(all);
    EXPECT_EQ(checker.frames, 120 + 60 + 40) << "one frame per tick of a running game";
    EXPECT_EQ(checker.timerPeriods.size(), 2u);
    EXPECT_GT(checker.speedRedraws, 0);
    EXPECT_GT(checker.switches, 0);
    EXPECT_GT(checker.helpOpened, 0);
    EXPECT_EQ(checker.helpOpened, countInLog("open Readme.htm"));
    // Only ticks of a missing or stopped timer may be dropped; everything else reaches the game.
    int droppedTicks = 0;
    for (const std::string& event : standin::dropped()) {
        EXPECT_EQ(event, "tick");
        droppedTicks += event == "tick" ? 1 : 0;
    }
    EXPECT_EQ(droppedTicks, screenTicks + pausedTicks + restartTicks);
    EXPECT_TRUE(standin::liveObjects().empty());
    const int total = flood.scripted + screenTicks + pausedTicks + 120 + 60 + 40;
    EXPECT_GE(total, 10000);
    RecordProperty("events", total);
}

} // namespace
