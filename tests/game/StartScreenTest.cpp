// The start screen and the restart screen: the speed buttons and their stars, the start button,
// the help hotspot, their bounds, and what the screens ignore.

#include "GameFixture.h"
#include "ScreenLayout.h"

#include <cmath>

using standin::describe;

namespace {
class StartScreen : public GameFixture {};

// The pictures of the frames flipped after the first start screen.
std::vector<std::vector<std::string>> screensAfterTheFirst() {
    std::vector<std::vector<std::string>> screens;
    const std::vector<standin::Frame> shown = standin::frames();
    for (std::size_t i = 1; i < shown.size(); ++i)
        screens.push_back(describe(shown[i]));
    return screens;
}

} // namespace

TEST_F(StartScreen, eachSpeedButtonShowsItsStarsAndStartsItsGame) {
    for (int speed : {10, 15, 20, 25, 30}) {
        SCOPED_TRACE(speed);
        standin::reset();
        click::speed(speed);
        click::start();
        runProgram();
        ASSERT_FALSE(screensAfterTheFirst().empty());
        EXPECT_EQ(screensAfterTheFirst().front(), starsUpTo(speed));
        ASSERT_EQ(standin::callsNamed("al_create_timer").size(), 1u);
        EXPECT_EQ(standin::callsNamed("al_create_timer")[0].numbers[0], 1.0 / speed);
    }
}

TEST_F(StartScreen, clicksHitTheRegionsOnTheirBordersAndNothingOutside) {
    enum Effect { nothing, speed10, speed20, start, help };
    struct Case {
        int x, y;
        Effect effect;
    };
    const Case cases[] = {
        {170, 184, speed10}, {200, 214, speed10}, {169, 200, nothing}, {185, 215, nothing},
        {201, 200, nothing}, {204, 184, nothing}, {236, 214, nothing}, {239, 200, nothing},
        {271, 200, nothing}, {274, 200, nothing}, {306, 200, nothing}, {309, 200, nothing},
        {240, 184, speed20}, {270, 214, speed20}, {177, 233, start},   {300, 273, start},
        {176, 250, nothing}, {240, 232, nothing}, {301, 250, nothing}, {240, 274, nothing},
        {333, 9, help},      {350, 26, help},     {351, 9, nothing},   {333, 27, nothing},
        {332, 9, nothing},   {340, 8, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        standin::reset();
        // Speed 30 is chosen first so that a missed click is seen to keep its stars.
        click::speed(30);
        standin::click(c.x, c.y);
        click::start();
        runProgram();

        const auto screens = screensAfterTheFirst();
        const bool redrawn =
            screens.size() >= 2 && screens[1].front() == bitmapAt("start.png", 0, 0);
        EXPECT_EQ(redrawn, c.effect == speed10 || c.effect == speed20);
        if (c.effect == speed10) {
            EXPECT_EQ(screens[1], starsUpTo(10));
        }
        if (c.effect == speed20) {
            EXPECT_EQ(screens[1], starsUpTo(20));
        }
        EXPECT_EQ(standin::callsNamed("openDocument").size(), c.effect == help ? 1u : 0u);
        const int expected = c.effect == speed10 ? 10 : c.effect == speed20 ? 20 : 30;
        // A click on the start button starts at 30; the later click then lands in the game.
        EXPECT_EQ(gameSpeeds().front(), expected);
        EXPECT_EQ(gameSpeeds().size(), 1u);
    }
}

TEST_F(StartScreen, everySpeedButtonIsChosenOnEachOfItsEdgesAndNotOnePixelOutside) {
    struct Button {
        int speed, left, right, top, bottom; // the border belongs to the button
    };
    const Button buttons[] = {
        {10, 170, 200, 184, 214}, {15, 205, 235, 184, 214}, {20, 240, 270, 184, 214},
        {25, 275, 305, 184, 214}, {30, 310, 340, 184, 214},
    };
    // The start picture with a star at the top left corner of each button from 15 up to `speed`.
    auto chosen = [&](int speed) {
        std::vector<std::string> picture = {bitmapAt("start.png", 0, 0)};
        for (const Button& button : buttons)
            if (button.speed > 10 && button.speed <= speed)
                picture.push_back(bitmapAt("star.png", button.left, button.top));
        return picture;
    };
    for (const Button& button : buttons) {
        const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
        const struct {
            const char* edge;
            int x, y, outsideX, outsideY;
        } edges[] = {
            {"left", button.left, y, button.left - 1, y},
            {"right", button.right, y, button.right + 1, y},
            {"top", x, button.top, x, button.top - 1},
            {"bottom", x, button.bottom, x, button.bottom + 1},
        };
        // A speed chosen before, so that a click that misses is seen to keep it.
        const int before = button.speed == 30 ? 10 : 30;
        for (const auto& edge : edges) {
            for (const bool inside : {true, false}) {
                SCOPED_TRACE(std::to_string(button.speed) + " " + edge.edge +
                             (inside ? " edge" : ", one pixel outside"));
                standin::reset();
                if (before != 10)
                    click::speed(before);
                standin::click(inside ? edge.x : edge.outsideX, inside ? edge.y : edge.outsideY);
                click::start();
                runProgram();

                const int speed = inside ? button.speed : before;
                EXPECT_EQ(gameSpeeds(), std::vector<int>{speed});
                // The first screen, the speed chosen before, and the click's own when it hits.
                const std::size_t screens = 1 + (before != 10 ? 1 : 0) + (inside ? 1 : 0);
                ASSERT_EQ(standin::frames().size(), screens);
                EXPECT_EQ(describe(standin::frames().back()), chosen(speed));
            }
        }
    }
}

TEST_F(StartScreen, theStartButtonStartsAGameOnEachOfItsEdgesAndNotOnePixelOutside) {
    const screen::Area start = screen::startButton;
    const int x = start.middleX(), y = start.middleY();
    const struct {
        const char* edge;
        int x, y, outsideX, outsideY;
    } edges[] = {
        {"left", start.left, y, start.left - 1, y},
        {"right", start.right, y, start.right + 1, y},
        {"top", x, start.top, x, start.top - 1},
        {"bottom", x, start.bottom, x, start.bottom + 1},
    };
    for (const auto& edge : edges) {
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(std::string(edge.edge) + (inside ? " edge" : ", one pixel outside"));
            standin::reset();
            // The click alone: nothing after it that could start a game instead.
            standin::click(inside ? edge.x : edge.outsideX, inside ? edge.y : edge.outsideY);
            runProgram();
            EXPECT_EQ(standin::callsNamed("al_create_timer").size(), inside ? 1u : 0u);
        }
    }
}

TEST_F(StartScreen, theLatestSpeedChosenIsTheOneThatCounts) {
    click::speed(25);
    click::speed(15);
    click::start();
    runProgram();
    const auto screens = screensAfterTheFirst();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[1], starsUpTo(15));
    EXPECT_EQ(gameSpeeds(), std::vector<int>{15});

    standin::reset();
    click::speed(30);
    click::speed(10);
    runProgram();
    EXPECT_EQ(screensAfterTheFirst().back(), starsUpTo(10));
}

TEST_F(StartScreen, anyMouseButtonClicks) {
    for (unsigned button : {1u, 2u, 3u}) {
        SCOPED_TRACE(button);
        standin::reset();
        standin::click(220, 199, button);
        standin::click(238, 253, button);
        runProgram();
        EXPECT_EQ(gameSpeeds(), std::vector<int>{15});
    }
}

TEST_F(StartScreen, theHelpHotspotOpensTheHelpPageAndLeavesTheScreen) {
    click::speed(20);
    click::help();
    click::start();
    runProgram();
    const std::vector<std::string> log = describe(standin::calls());
    const auto open = std::find(log.begin(), log.end(), "open Readme.htm");
    ASSERT_NE(open, log.end());
    // Nothing is drawn between the click and the next one; the game then runs at 20.
    EXPECT_EQ(*(open - 1), "wait mouse down 340,17 button 1");
    EXPECT_EQ(*(open + 1), "wait mouse down 238,253 button 1");
    EXPECT_EQ(gameSpeeds(), std::vector<int>{20});
}

TEST_F(StartScreen, keysAndOtherMouseEventsDoNothingOnEitherScreen) {
    auto distractions = [] {
        standin::keyDown(ALLEGRO_KEY_SPACE);
        standin::keyDown(ALLEGRO_KEY_R);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
        standin::keyDown(ALLEGRO_KEY_LEFT);
        standin::keyUp(ALLEGRO_KEY_LEFT);
        standin::mouseMove(185, 199);
        standin::mouseUp(238, 253);
    };
    distractions();
    click::start();
    standin::keyDown(ALLEGRO_KEY_R);
    // The finished game's timer is stopped: its ticks never reach the restart screen.
    standin::ticks(5);
    distractions();
    runProgram();

    EXPECT_EQ(gameSpeeds(), std::vector<int>{10});
    EXPECT_EQ(standin::frames().size(), 2u); // the two start screens
    EXPECT_EQ(standin::callsNamed("al_destroy_display").size(), 1u);
    EXPECT_EQ(standin::dropped(), std::vector<std::string>(5, "tick"));
}

TEST_F(StartScreen, theRestartScreenEmptiesTheSnakeAndStartsAgainAtTen) {
    // Food right in front of the head is eaten on the first tick, so the body has a segment.
    standin::setRandom({17, 17, 0});
    startGameAt(30);
    standin::ticks(3);
    standin::keyDown(ALLEGRO_KEY_R);
    click::start();
    standin::ticks(1);
    runProgram();

    const std::vector<standin::Frame> shown = standin::frames();
    // The restart screen right after the R: the start picture alone, no star.
    const std::vector<standin::Frame> games = gameFrames();
    ASSERT_EQ(games.size(), 4u);
    // The second game's first frame holds no body segment: only the head, the food, the
    // status bar and the swatch are rectangles.
    int rectangles = 0;
    for (const standin::Call& call : games[3])
        rectangles += call.name == "al_draw_filled_rectangle";
    EXPECT_EQ(rectangles, 4);
    EXPECT_EQ(gameSpeeds(), (std::vector<int>{30, 10}));

    // The old timer goes before the new one comes.
    const std::vector<std::string> timers = [] {
        std::vector<std::string> found;
        for (const standin::Call& call : standin::calls())
            if (call.name.find("_timer") != std::string::npos)
                found.push_back(describe(call));
        return found;
    }();
    const double fast = 1.0 / 30;
    char fastText[32];
    std::snprintf(fastText, sizeof fastText, "%.10g", fast);
    EXPECT_EQ(timers, (std::vector<std::string>{
                          std::string("al_create_timer ") + fastText,
                          std::string("al_start_timer ") + fastText,
                          std::string("al_stop_timer ") + fastText,
                          std::string("al_destroy_timer ") + fastText,
                          "al_create_timer 0.1",
                          "al_start_timer 0.1",
                          "al_destroy_timer 0.1",
                      }));
}

TEST_F(StartScreen, aClickDuringTheEndPictureStartsTheNextGameOnceTheScreenIsShown) {
    startGameAt(10);
    standin::ticks(20); // into the left wall
    click::start();     // given while the win picture is shown
    standin::ticks(1);
    runProgram();

    const std::vector<std::string> tail = describedFrom("al_wait_for_event_until");
    const std::vector<std::string> expected = {
        "rest 3",
        bitmapAt("start.png", 0, 0),
        "flip",
        "wait mouse down 238,253 button 1",
        "al_destroy_timer 0.1",
        "al_create_timer 0.1",
    };
    ASSERT_GE(tail.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.begin() + expected.size()), expected);
}
