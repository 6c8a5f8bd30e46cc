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
        "al_set_display_icon icon.png",
        "al_load_bitmap pause.png",
        "al_load_bitmap Lose.png",
        "al_load_bitmap Win.png",
        "al_load_bitmap start.png",
        "al_load_bitmap star.png",
        "al_create_event_queue",
        "al_load_font 12 0 TPBAFK-Regular.otf",
        "al_register_event_source keyboard",
        "al_register_event_source display",
        "al_register_event_source mouse",
        "bitmap start.png 0 0",
        "flip",
        "wait close",
        "al_destroy_display",
        "al_destroy_event_queue",
        "al_destroy_bitmap icon.png",
        "al_destroy_bitmap pause.png",
        "al_destroy_bitmap Lose.png",
        "al_destroy_bitmap Win.png",
        "al_destroy_bitmap start.png",
        "al_destroy_bitmap star.png",
        "al_destroy_font TPBAFK-Regular.otf",
        "pauseConsole",
    };
    EXPECT_EQ(describe(standin::calls()), expected);
    EXPECT_TRUE(standin::liveObjects().empty());
    EXPECT_EQ(errors, "");
    // The record is loaded last: a missing file is created empty.
    EXPECT_TRUE(recordFileExists());
}
