// Files cut short or filled with garbage: the library fails to load a damaged picture, and loads
// a damaged font that cannot draw. Each is treated as a missing file: one warning naming it,
// nothing drawn with it, the games played and everything released once.

#include "GameFixture.h"

namespace {

class DamagedAsset : public GameFixture {};

// A game left with Escape after a pause, and a first screen with the star drawn: every picture
// but Win.png has been drawn by then, and the status bar's texts.
void scriptAGame() {
    click::speed(15);
    click::start();
    standin::ticks(12);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
}

} // namespace

TEST_F(DamagedAsset, aDamagedPictureIsTreatedAsAMissingOne) {
    for (const std::string damaged :
         {"icon.png", "pause.png", "Lose.png", "Win.png", "start.png", "star.png"}) {
        SCOPED_TRACE(damaged);
        standin::reset();
        standin::damage(damaged);
        scriptAGame();
        // Loaded as a video bitmap, the damaged picture would keep the window from closing:
        // the stand-in aborts there.
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(errors, "morvane: cannot load \"" + damaged + "\"\n");
        EXPECT_FALSE(drawn(damaged));
        EXPECT_EQ(drawn("start.png"), damaged != "start.png");
        EXPECT_TRUE(standin::liveObjects().empty());
    }
}

TEST_F(DamagedAsset, everyPictureEndsUpAVideoBitmapAndLaterBitmapsStayVideoBitmaps) {
    scriptAGame();
    EXPECT_EQ(runProgram(), 0);
    for (const std::string picture :
         {"icon.png", "pause.png", "Lose.png", "Win.png", "start.png", "star.png"}) {
        const std::vector<std::string> log = standin::describe(standin::calls());
        auto loaded = std::find(log.begin(), log.end(), "al_load_bitmap " + picture);
        ASSERT_NE(loaded, log.end()) << picture;
        EXPECT_EQ(*(loaded + 1), "al_convert_bitmap " + picture);
    }
    EXPECT_EQ(al_get_new_bitmap_flags(), ALLEGRO_CONVERT_BITMAP) << "the library's default";
}

TEST_F(DamagedAsset, aFontThatCannotDrawIsTreatedAsAMissingOne) {
    standin::damage("TPBAFK-Regular.otf");
    scriptAGame();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(errors, "morvane: cannot load \"TPBAFK-Regular.otf\"\n");
    EXPECT_TRUE(standin::callsNamed("al_draw_textf").empty());
    const std::vector<std::string> log = standin::describe(standin::calls());
    auto loaded = std::find(log.begin(), log.end(), "al_load_font 12 0 TPBAFK-Regular.otf");
    ASSERT_NE(loaded, log.end());
    EXPECT_EQ(*(loaded + 1), "al_destroy_font TPBAFK-Regular.otf") << "released at once";
    EXPECT_EQ(standin::callsNamed("al_destroy_font").size(), 1u);
    EXPECT_TRUE(drawn("pause.png")) << "the game went on";
    EXPECT_TRUE(standin::liveObjects().empty());
}
