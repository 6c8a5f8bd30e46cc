// Start-up, resources and shut-down: what init creates and in which order, that release
// destroys everything once, and what happens when a file, a device or the window is missing.

#include "GameFixture.h"

using standin::describe;

namespace {
class StartUp : public GameFixture {};
} // namespace

TEST_F(StartUp, closingOnTheFirstScreenReleasesEverythingOnceAndPausesTheConsole) {
    standin::closeWindow();
    EXPECT_EQ(runProgram(), 0);

    const std::vector<std::string> expected = {
        "al_install_system " + std::to_string(ALLEGRO_VERSION_INT),
        "al_init_image_addon",
        "al_init_primitives_addon",
        "al_install_mouse",
        "al_install_keyboard",
        "al_init_font_addon",
        "al_init_ttf_addon",
        "al_create_display 360 400",
        "al_set_window_title Morvane",
        "al_load_bitmap icon.png",
        "al_convert_bitmap icon.png",
        "al_set_display_icon icon.png",
        "al_load_bitmap pause.png",
        "al_convert_bitmap pause.png",
        "al_load_bitmap Lose.png",
        "al_convert_bitmap Lose.png",
        "al_load_bitmap Win.png",
        "al_convert_bitmap Win.png",
        "al_load_bitmap start.png",
        "al_convert_bitmap start.png",
        "al_load_bitmap star.png",
        "al_convert_bitmap star.png",
        "al_create_event_queue",
        "al_create_event_queue", // the window's events again, for the rests that redraw
        "al_load_font 12 0 TPBAFK-Regular.otf",
        "al_register_event_source keyboard",
        "al_register_event_source display",
        "al_register_event_source display",
        "al_register_event_source mouse",
        "al_init_user_event_source",
        "al_register_event_source user",
        "bitmap start.png 0 0",
        "flip",
        "wait close",
        "al_destroy_display",
        "al_destroy_event_queue",
        "al_destroy_event_queue",
        "al_destroy_bitmap icon.png",
        "al_destroy_bitmap pause.png",
        "al_destroy_bitmap Lose.png",
        "al_destroy_bitmap Win.png",
        "al_destroy_bitmap start.png",
        "al_destroy_bitmap star.png",
        "al_destroy_font TPBAFK-Regular.otf",
        "al_destroy_user_event_source",
        "pauseConsole",
    };
    EXPECT_EQ(describe(standin::calls()), expected);
    EXPECT_TRUE(standin::liveObjects().empty());
    EXPECT_EQ(errors, "");
    // The record is loaded last: a missing file is created empty.
    EXPECT_TRUE(recordFileExists());
}

TEST_F(StartUp, severalGamesThenCloseCreateAndDestroyEachObjectOnce) {
    // Three games: ended with R, by a collision, with R again; then the window is closed.
    startGameAt(30);
    standin::ticks(2);
    standin::keyDown(ALLEGRO_KEY_R);
    startGameAt(10);
    standin::ticks(20);
    click::start();
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_R);
    standin::closeWindow();
    EXPECT_EQ(runProgram(), 0);

    EXPECT_TRUE(standin::liveObjects().empty());
    EXPECT_EQ(standin::callsNamed("al_create_timer").size(), 3u);
    EXPECT_EQ(standin::callsNamed("al_destroy_timer").size(), 3u);
    EXPECT_EQ(standin::callsNamed("al_destroy_display").size(), 1u);
    EXPECT_EQ(standin::callsNamed("al_destroy_bitmap").size(), 6u);
    EXPECT_EQ(standin::callsNamed("al_destroy_font").size(), 1u);
    EXPECT_EQ(standin::callsNamed("al_destroy_event_queue").size(), 2u);
    // The last game's timer goes with the rest, just before the final key press.
    const std::vector<std::string> tail = describedFrom("al_destroy_display");
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], "al_destroy_timer 0.1");
    EXPECT_EQ(tail.back(), "pauseConsole");
}

TEST_F(StartUp, releaseASecondTimeDoesNothing) {
    // A game's timer is left alive by R, so that release has every kind of object to destroy.
    struct Case {
        const char* name;
        void (*firstRelease)(Game& game);
    };
    const Case cases[] = {
        {"after init and a game",
         [](Game& game) {
             ASSERT_TRUE(game.init());
             standin::ticks(1);
             standin::keyDown(ALLEGRO_KEY_R);
             EXPECT_EQ(game.play(10), GameEnd::toStartScreen);
             game.release();
         }},
        {"after the start screen released everything itself",
         [](Game& game) {
             startGameAt(10);
             standin::keyDown(ALLEGRO_KEY_R);
             standin::closeWindow();
             EXPECT_TRUE(game.startScreen());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        Game game;
        c.firstRelease(game);
        ASSERT_TRUE(standin::liveObjects().empty());
        const std::size_t calls = standin::calls().size();
        // The stand-in stops the program on a second destruction of anything.
        game.release();
        EXPECT_EQ(standin::calls().size(), calls) << standin::describe(standin::calls().back());
        for (const char* destroy : {"al_destroy_display", "al_destroy_font", "al_destroy_timer"})
            EXPECT_EQ(standin::callsNamed(destroy).size(), 1u) << destroy;
        EXPECT_EQ(standin::callsNamed("al_destroy_event_queue").size(), 2u);
        EXPECT_EQ(standin::callsNamed("al_destroy_bitmap").size(), 6u);
    }
}

// Plays through every picture and text: stars, pause, a restart, the win picture after a
// collision, the restart screen and the lose picture on Escape.
static void scriptEveryPicture() {
    startGameAt(15);
    standin::ticks(2);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_LEFT);
    standin::keyDown(ALLEGRO_KEY_R);
    startGameAt(10);
    standin::ticks(20);
    startGameAt(10);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
}

TEST_F(StartUp, aMissingFileIsReportedOnceAndNeverHandedToTheLibrary) {
    const char* const files[] = {"icon.png",  "pause.png", "Lose.png",          "Win.png",
                                 "start.png", "star.png",  "TPBAFK-Regular.otf"};
    for (const std::string missing : files) {
        SCOPED_TRACE(missing);
        standin::reset();
        scriptEveryPicture();
        standin::fail(missing);
        // The stand-in aborts the program on a null picture or font given to the library.
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(errors, "morvane: cannot load \"" + missing + "\"\n");

        // Every other file is loaded and used; nothing is done with the missing one.
        for (const std::string file : files) {
            const bool used =
                file == "icon.png"             ? !standin::callsNamed("al_set_display_icon").empty()
                : file == "TPBAFK-Regular.otf" ? !standin::callsNamed("al_draw_textf").empty()
                                               : drawn(file);
            EXPECT_EQ(used, file != missing) << file;
        }
        EXPECT_EQ(standin::callsNamed("al_register_event_source").size(), 5u + 3u);
        EXPECT_TRUE(standin::liveObjects().empty());
        EXPECT_EQ(standin::callsNamed("pauseConsole").size(), 1u);
    }
}

TEST_F(StartUp, aDeviceThatCannotBeInstalledIsNotRegistered) {
    struct Case {
        const char* device;
        std::vector<std::string> registered;
    };
    const Case cases[] = {
        {"al_install_mouse", {"keyboard", "display", "display", "user"}},
        {"al_install_keyboard", {"display", "display", "mouse", "user"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        standin::reset();
        standin::fail(c.device);
        EXPECT_EQ(runProgram(), 0);
        std::vector<std::string> registered;
        for (const standin::Call& call : standin::callsNamed("al_register_event_source"))
            registered.push_back(call.text);
        EXPECT_EQ(registered, c.registered);
        EXPECT_TRUE(standin::liveObjects().empty());
    }
}

TEST_F(StartUp, withoutTheLibraryOrTheWindowTheProgramSaysSoAndExitsWithOne) {
    struct Case {
        std::string cause, message;
    };
    for (const Case& c : {Case{"al_install_system", "morvane: cannot start the Allegro library\n"},
                          Case{"al_create_display",
                               "morvane: cannot open the 360x400 window; is DISPLAY set?\n"}}) {
        const std::string& cause = c.cause;
        SCOPED_TRACE(cause);
        standin::reset();
        standin::fail(cause);
        click::start();
        EXPECT_EQ(runProgram(), 1);
        EXPECT_EQ(errors, c.message);
        EXPECT_TRUE(standin::liveObjects().empty());
        EXPECT_TRUE(standin::callsNamed("pauseConsole").empty());
        EXPECT_TRUE(standin::callsNamed("al_wait_for_event").empty());
        EXPECT_TRUE(standin::frames().empty());
        EXPECT_TRUE(standin::callsNamed("al_load_bitmap").empty());
    }
}

TEST_F(StartUp, withoutAnEventQueueTheProgramSaysSoAndExitsWithOne) {
    standin::fail("al_create_event_queue");
    click::start();
    EXPECT_EQ(runProgram(), 1);
    EXPECT_EQ(errors, "morvane: cannot create the event queue\n");
    EXPECT_TRUE(standin::liveObjects().empty());
    EXPECT_TRUE(standin::callsNamed("al_register_event_source").empty());
    EXPECT_TRUE(standin::callsNamed("al_wait_for_event").empty());
    EXPECT_TRUE(standin::callsNamed("pauseConsole").empty());
}

TEST_F(StartUp, aGameWhoseTimerCannotBeMadeGivesBackTheStartScreen) {
    standin::fail("al_create_timer");
    click::start();
    click::start();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(errors, "morvane: cannot create the game's timer\n"
                      "morvane: cannot create the game's timer\n");
    // The first screen, then the start screen again after each try; no game frame between.
    const std::vector<standin::Frame> frames = standin::frames();
    ASSERT_EQ(frames.size(), 3u);
    for (const standin::Frame& frame : frames)
        EXPECT_EQ(describe(frame), std::vector<std::string>{"bitmap start.png 0 0"});
    EXPECT_EQ(standin::callsNamed("al_register_event_source").size(), 5u);
    EXPECT_TRUE(standin::liveObjects().empty());
    EXPECT_EQ(standin::callsNamed("pauseConsole").size(), 1u);
}
