// Playing with a gamepad: the d-pad and the first stick steer (with the dead zone and its
// hysteresis), any button pauses, the start screens answer left, right and a button, a pad that
// goes away pauses the game, pads plugged in later work, and what a pad sent before a start
// screen showed does not start a game.

#include "GameFixture.h"
#include "ScreenLayout.h"
#include "StandinPads.h"

#include <algorithm>
#include <cmath>

using standin::describe;

namespace {

class Pad : public GameFixture {};

constexpr int analogue = ALLEGRO_JOYFLAG_ANALOGUE;
constexpr int digital = ALLEGRO_JOYFLAG_DIGITAL;

// A pad of eight axes as the library pairs them: the left stick (X, Y), a trigger with the right
// stick's first axis (Z, RX), the right stick's second axis with the other trigger (RY, RZ), and
// the d-pad's hat as the only digital stick.
const standin::PadLayout eightAxisPad{{{analogue, 2}, {analogue, 2}, {analogue, 2}, {digital, 2}},
                                      11};
constexpr int dpadOfEightAxisPad = 3;
// A cheap pad: one stick and four buttons.
const standin::PadLayout stickPad{{{analogue, 2}}, 4};
// A pad whose first axis is one the library takes for a throttle, a stick of one axis.
const standin::PadLayout throttleFirstPad{{{analogue, 1}, {analogue, 2}, {digital, 2}}, 8};
// A pad whose d-pad comes second, after its one stick.
const standin::PadLayout dpadSecondPad{{{analogue, 2}, {digital, 2}}, 6};
// A pad with a second digital stick after its d-pad (a second hat): only the first steers.
const standin::PadLayout twoHatPad{{{analogue, 2}, {digital, 2}, {digital, 2}}, 8};

struct Move {
    int stick, axis;
    float pos;
};

void moveAll(int pad, const std::vector<Move>& moves) {
    for (const Move& move : moves)
        standin::padAxis(pad, move.stick, move.axis, move.pos);
}

// The pictures of the frames flipped after the first start screen, up to the first game frame.
std::vector<std::vector<std::string>> startScreensAfterTheFirst() {
    std::vector<std::vector<std::string>> screens;
    const std::vector<standin::Frame> shown = standin::frames();
    for (std::size_t i = 1; i < shown.size() && !shown[i].empty(); ++i) {
        if (describe(shown[i]).front() != bitmapAt("start.png", 0, 0))
            break;
        screens.push_back(describe(shown[i]));
    }
    return screens;
}

} // namespace

TEST_F(Pad, theDpadAndTheFirstStickSteerPastTheDeadZoneAndTheLargerAxisDecides) {
    const int d = dpadOfEightAxisPad;
    struct Case {
        const char* name;
        int goingKey; // the arrow key the snake is steered with before the first tick
        std::vector<Move> moves;
        Cell next; // the head after the tick that follows the moves, from (180, 180) going up or
                   // (170, 190) going left
        const standin::PadLayout* layout = &eightAxisPad;
    };
    const int up = ALLEGRO_KEY_UP, left = ALLEGRO_KEY_LEFT;
    const Cell goesLeft{170, 180}, goesRight{190, 180}, goesOnUp{180, 170};
    const Cell goesOnLeft{160, 190}, turnsUp{170, 180}, turnsDown{170, 200};
    const Case cases[] = {
        {"d-pad left", up, {{d, 0, -1}}, goesLeft},
        {"d-pad right", up, {{d, 0, 1}}, goesRight},
        {"d-pad up", left, {{d, 1, -1}}, turnsUp},
        {"d-pad down", left, {{d, 1, 1}}, turnsDown},
        {"d-pad back to the middle leaves the direction", up, {{d, 0, -1}, {d, 0, 0}}, goesLeft},
        {"d-pad diagonal keeps the side pressed first", up, {{d, 0, -1}, {d, 1, -1}}, goesLeft},
        {"d-pad diagonal keeps up when pressed first", left, {{d, 1, -1}, {d, 0, -1}}, turnsUp},
        {"d-pad rolled from the diagonal to up",
         left,
         {{d, 0, -1}, {d, 1, -1}, {d, 0, 0}},
         turnsUp},
        {"d-pad rolled over the top, left to right: the side decides an even diagonal",
         up,
         {{d, 0, -1}, {d, 1, -1}, {d, 0, 1}},
         goesRight},
        {"stick left past 0.5", up, {{0, 0, -0.51f}}, goesLeft},
        {"stick right past 0.5", up, {{0, 0, 0.51f}}, goesRight},
        {"stick up", left, {{0, 1, -0.9f}}, turnsUp},
        {"stick down", left, {{0, 1, 0.9f}}, turnsDown},
        {"stick at 0.5 has not passed it", up, {{0, 0, -0.5f}, {0, 0, 0.5f}}, goesOnUp},
        {"stick resting near the middle", up, {{0, 0, 0.00002f}, {0, 1, -0.004f}}, goesOnUp},
        {"stick: the larger axis decides, up over left",
         left,
         {{0, 0, -0.6f}, {0, 1, -0.8f}},
         turnsUp},
        {"stick: the larger axis decides, left over up",
         up,
         {{0, 1, -0.6f}, {0, 0, -0.9f}},
         goesLeft},
        {"the trigger and the second stick do not steer",
         up,
         {{1, 0, -1}, {1, 1, 0.9f}, {2, 0, -0.9f}, {2, 1, 1}},
         goesOnUp},
        {"a throttle taken for stick 0 does not steer",
         up,
         {{0, 0, -1}},
         goesOnUp,
         &throttleFirstPad},
        {"the d-pad after the throttle does", up, {{2, 0, -1}}, goesLeft, &throttleFirstPad},
        {"the first of two digital sticks is the d-pad", up, {{1, 0, -1}}, goesLeft, &twoHatPad},
        {"the second digital stick does not steer", up, {{2, 0, -1}}, goesOnUp, &twoHatPad},
        {"right while going left is a reversal, dropped", left, {{d, 0, 1}}, goesOnLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        const int pad = standin::connectPad(*c.layout);
        startGameAt(10);
        standin::keyDown(c.goingKey);
        standin::ticks(1);
        moveAll(pad, c.moves);
        standin::ticks(1);
        runProgram();
        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(headIn(frames[1]), c.next);
        EXPECT_TRUE(standin::dropped().empty());
    }
}

TEST_F(Pad, anyButtonPausesOnceAndOnlyANewDirectionResumes) {
    // Each case pushes the stick left, pauses with a button, moves the stick on and asks whether
    // that was a new direction, which resumes the game as an arrow key does.
    struct Case {
        const char* name;
        int button;
        std::vector<Move> whilePaused;
        bool resumes;
        bool plugAnother = false; // another pad plugged in while paused, before the moves
    };
    const Case cases[] = {
        {"the stick held on the same side", 0, {{0, 0, -0.8f}}, false},
        {"held across another pad's plugging in", 0, {{0, 0, -0.8f}}, false, true},
        {"back to 0.35 and out again: still held", 3, {{0, 0, -0.35f}, {0, 0, -0.9f}}, false},
        {"back to 0.3 and out again: still held", 0, {{0, 0, -0.3f}, {0, 0, -0.9f}}, false},
        {"below 0.3 and out again: let go, pushed again",
         10,
         {{0, 0, -0.29f}, {0, 0, -0.9f}},
         true},
        {"across the middle to the other side", 7, {{0, 0, 0.9f}}, true},
        {"the d-pad, the other way", 0, {{dpadOfEightAxisPad, 1, -1}}, true},
        // The d-pad has a state of its own: pushed the way the stick holds, it is a new push.
        {"the d-pad, the stick's way", 0, {{dpadOfEightAxisPad, 0, -1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        const int pad = standin::connectPad(eightAxisPad);
        startGameAt(10);
        standin::ticks(1);
        standin::padAxis(pad, 0, 0, -0.9f);
        standin::padButtonDown(pad, c.button);
        standin::padButtonUp(pad, c.button);
        standin::padButtonDown(pad, 5); // pressing again while paused does nothing
        if (c.plugAnother)
            standin::plugPad(stickPad);
        moveAll(pad, c.whilePaused);
        standin::ticks(1);
        runProgram();

        const std::vector<std::string> paused = {
            "wait pad 0 button " + std::to_string(c.button) + " down", "al_stop_timer 0.1",
            bitmapAt("pause.png", 0, 0), "flip"};
        EXPECT_EQ(linesFrom(paused.front(), paused.size()), paused);
        EXPECT_EQ(countInLog(bitmapAt("pause.png", 0, 0)), 1);
        EXPECT_EQ(countInLog("al_stop_timer 0.1"), 1);
        // The timer's first start, and a second one when the pause ended.
        EXPECT_EQ(countInLog("al_start_timer 0.1"), c.resumes ? 2 : 1);
        EXPECT_EQ(gameFrames().size(), c.resumes ? 2u : 1u);
    }
}

TEST_F(Pad, onTheStartScreenLeftAndRightMoveTheSpeedAndAButtonStartsIt) {
    const int d = dpadOfEightAxisPad;
    struct Case {
        const char* name;
        std::vector<Move> moves;
        std::vector<int> shown; // the speeds the start screen was drawn again with
        int speed;              // the game the button starts
    };
    const Case cases[] = {
        {"nothing: the slowest", {}, {}, 10},
        {"right", {{d, 0, 1}}, {15}, 15},
        {"right, let go, right", {{d, 0, 1}, {d, 0, 0}, {d, 0, 1}}, {15, 20}, 20},
        {"right five times stops at 30",
         {{d, 0, 1},
          {d, 0, 0},
          {d, 0, 1},
          {d, 0, 0},
          {d, 0, 1},
          {d, 0, 0},
          {d, 0, 1},
          {d, 0, 0},
          {d, 0, 1}},
         {15, 20, 25, 30, 30},
         30},
        {"left at 10 stays at 10", {{d, 0, -1}}, {10}, 10},
        {"right twice then left", {{d, 0, 1}, {d, 0, 0}, {d, 0, 1}, {d, 0, -1}}, {15, 20, 15}, 15},
        {"up and down choose nothing", {{d, 1, -1}, {d, 1, 1}, {0, 1, -0.9f}}, {}, 10},
        {"the stick right, held", {{0, 0, 0.7f}, {0, 0, 0.4f}, {0, 0, 0.9f}}, {15}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        const int pad = standin::connectPad(eightAxisPad);
        moveAll(pad, c.moves);
        standin::padButtonDown(pad, 2);
        runProgram();

        std::vector<std::vector<std::string>> expected;
        for (int speed : c.shown)
            expected.push_back(starsUpTo(speed));
        EXPECT_EQ(startScreensAfterTheFirst(), expected);
        EXPECT_EQ(gameSpeeds(), std::vector<int>{c.speed});
    }
}

TEST_F(Pad, aPadThatGoesAwayPausesTheGameAndTheOtherPadGoesOn) {
    const int first = standin::connectPad(eightAxisPad);
    const int second = standin::connectPad(stickPad);
    standin::unplugPad(first); // on the start screen: nothing to pause
    standin::padButtonDown(second, 0);
    standin::ticks(1);
    standin::unplugPad(second);
    standin::padAxis(second, 0, 0, -0.9f); // gone: never sent
    standin::ticks(1);                     // the timer is stopped: no tick
    standin::keyDown(ALLEGRO_KEY_UP);
    standin::ticks(1);
    EXPECT_EQ(runProgram(), 0);

    EXPECT_EQ(gameSpeeds(), std::vector<int>{10});
    const std::vector<std::string> expected = {"wait pad 1 taken away", "al_reconfigure_joysticks",
                                               "al_stop_timer 0.1", bitmapAt("pause.png", 0, 0),
                                               "flip"};
    EXPECT_EQ(linesFrom(expected.front(), expected.size()), expected);
    EXPECT_EQ(countInLog("al_reconfigure_joysticks"), 2);
    EXPECT_EQ(standin::dropped(), (std::vector<std::string>{"pad 1 stick 0 axis 0 -0.9", "tick"}));
    EXPECT_EQ(gameFrames().size(), 2u);
}

TEST_F(Pad, aPadWhoseNodeGoesPausesAtOnceAndTheDriversLateNewsDoesNotPauseAgain) {
    struct Case {
        const char* name;
        bool withPad;       // a pad plugged in, or only the driver
        bool onStartScreen; // the node goes before the game starts
        int pauses;         // pause pictures shown
        int frames;         // game frames: the last tick is played only when the game went on
    };
    const Case cases[] = {
        {"during a game: paused at once, not again", true, false, 1, 3},
        {"on the start screen: nothing to pause", true, true, 0, 4},
        {"no pad known: nothing", false, false, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::padDriver();
        const int pad = c.withPad ? standin::connectPad(eightAxisPad) : -1;
        if (c.onStartScreen)
            standin::padNodeGone();
        startGameAt(10);
        standin::ticks(1);
        if (!c.onStartScreen)
            standin::padNodeGone();
        standin::ticks(1); // dropped while paused
        standin::keyDown(ALLEGRO_KEY_UP);
        standin::ticks(1);
        if (c.withPad)
            standin::unplugPad(pad); // the driver's news, a second later
        standin::ticks(1);
        EXPECT_EQ(runProgram(), 0);

        EXPECT_EQ(countInLog("wait pad node gone"), 1);
        EXPECT_EQ(countInLog(bitmapAt("pause.png", 0, 0)), c.pauses);
        EXPECT_EQ(gameFrames().size(), static_cast<std::size_t>(c.frames));
        if (c.pauses == 1) {
            const std::vector<std::string> paused = {"wait pad node gone", "al_stop_timer 0.1",
                                                     bitmapAt("pause.png", 0, 0), "flip"};
            EXPECT_EQ(linesFrom(paused.front(), paused.size()), paused);
        }
        EXPECT_TRUE(standin::liveObjects().empty());
    }
}

TEST_F(Pad, padsPluggedInLaterWorkAndTheirHandlesAreFetchedAgain) {
    struct Case {
        const char* name;
        void (*script)();
    };
    // Each script ends with the d-pad of the pad it names steering up: the snake's second frame
    // shows the head at (170, 180).
    const Case cases[] = {
        {"no pad at start-up, one plugged in",
         [] {
             standin::padDriver();
             const int pad = standin::plugPad(eightAxisPad);
             standin::padButtonDown(pad, 0);
             standin::ticks(1);
             standin::padAxis(pad, dpadOfEightAxisPad, 1, -1);
         }},
        {"a pad replaced by another in the same slot, its d-pad elsewhere",
         [] {
             const int old = standin::connectPad(eightAxisPad);
             standin::unplugPad(old);
             const int pad = standin::plugPad(dpadSecondPad);
             standin::padButtonDown(pad, 0);
             standin::ticks(1);
             standin::padAxis(pad, 1, 1, -1);
         }},
        {"two pads: one starts, the other steers",
         [] {
             const int first = standin::connectPad(stickPad);
             const int second = standin::plugPad(eightAxisPad);
             standin::padButtonDown(first, 3);
             standin::ticks(1);
             standin::padAxis(second, dpadOfEightAxisPad, 1, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        c.script();
        standin::ticks(1);
        // The stand-in stops the program on any question to a stale handle.
        EXPECT_EQ(runProgram(), 0);
        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(headIn(frames[1]), (Cell{170, 180}));
        EXPECT_TRUE(standin::dropped().empty());
        // Plugging in does not pause.
        EXPECT_EQ(countInLog("al_stop_timer 0.1"), 0);
    }
}

TEST_F(Pad, whatThePadSentBeforeAStartScreenShowedStartsNothing) {
    struct Case {
        const char* name;
        bool afterAGame; // on the restart screen after a collision's end picture, or the first
        double earlier;  // how long before it was served the pad's event happened
        bool withRight;  // a d-pad right as well, just before the button
        std::vector<int> games;
        double flip = 0; // what each flip takes: a press may come while the program is not back
    };
    const Case cases[] = {
        {"pressed during the end picture", true, 1.0, false, {10}},
        {"pressed just before the restart screen", true, 0.001, false, {10}},
        {"pressed once the restart screen showed", true, 0, false, {10, 10}},
        {"right and a button during the end picture", true, 2.0, true, {10}},
        {"before the first start screen", false, 0.5, false, {}},
        {"on the first start screen", false, 0, true, {15}},
        {"as the first start screen showed, its flip slow", false, 0.1, false, {10}, 0.2},
        {"as the restart screen showed, its flip slow", true, 0.1, false, {10, 10}, 0.2},
        {"before the slow flip of the restart screen", true, 0.3, false, {10}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        const int pad = standin::connectPad(eightAxisPad);
        standin::flipsTake(c.flip);
        if (c.afterAGame) {
            click::start();
            standin::ticks(20); // runs into the left wall
        }
        if (c.withRight) {
            standin::stampEarlier(c.earlier);
            standin::padAxis(pad, dpadOfEightAxisPad, 0, 1);
        }
        standin::stampEarlier(c.earlier);
        standin::padButtonDown(pad, 0);
        standin::closeWindow();
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(gameSpeeds(), c.games);
        // A stale right did not move the speed either: the screen was not drawn again.
        EXPECT_EQ(countInLog(bitmapAt("star.png", 205, 184)),
                  c.withRight && c.earlier == 0 ? 1 : 0);
    }
}

TEST_F(Pad, aClickGivenDuringTheEndPictureStillStartsTheNextGame) {
    click::start();
    standin::ticks(20);
    standin::stampEarlier(1.0);
    click::start();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(gameSpeeds(), (std::vector<int>{10, 10}));
}

TEST_F(Pad, withoutAJoystickDriverTheGamePlaysOnSilently) {
    struct Case {
        const char* name;
        bool driverFails;
        std::vector<std::string> registered;
    };
    const Case cases[] = {
        // The pads' nodes' watch, then the session's signals.
        {"the driver installs",
         false,
         {"keyboard", "display", "display", "mouse", "joystick", "user", "user"}},
        {"the driver cannot be installed",
         true,
         {"keyboard", "display", "display", "mouse", "user"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        const int pad = standin::connectPad(eightAxisPad);
        if (c.driverFails)
            standin::fail("al_install_joystick");
        standin::padButtonDown(pad, 0); // starts a game only with the driver
        startGameAt(15);
        standin::ticks(2);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(countInLog("al_install_joystick"), 1);
        std::vector<std::string> registered;
        for (const standin::Call& call : standin::callsNamed("al_register_event_source"))
            if (call.text != "timer")
                registered.push_back(call.text);
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(gameSpeeds(), c.driverFails ? std::vector<int>{15} : std::vector<int>{10});
        EXPECT_TRUE(standin::liveObjects().empty());
    }
}
