// The window losing the focus: a running game pauses as with Space and an arrow resumes it; a
// paused game, a start screen and the waits of an ending stay as they are; the keyboard's state
// is cleared when the focus comes back, so that the first arrow after it is a key press.

#include "GameFixture.h"
#include "StandinDisplay.h"

#include <algorithm>

using standin::describe;

namespace {

class Focus : public GameFixture {};

} // namespace

TEST_F(Focus, aRunningGamePausesAsWithSpaceAndAnArrowResumesIt) {
    // With and without a first frame: before the first tick the game is running too.
    for (int ticksBefore : {1, 0}) {
        SCOPED_TRACE(std::to_string(ticksBefore) + " ticks before the focus went");
        standin::reset();
        startGameAt(10);
        standin::ticks(ticksBefore);
        standin::focusOut();
        standin::ticks(2); // the stopped timer sends none
        standin::focusIn();
        standin::ticks(1);
        standin::keyDown(ALLEGRO_KEY_UP);
        standin::ticks(1);
        runProgram();

        const std::vector<std::string> expected = {
            "wait focus out",
            "al_stop_timer 0.1",
            "bitmap pause.png 0 0",
            "flip",
            "wait focus in",
            "al_clear_keyboard_state",
            "wait key down 84",
            "al_start_timer 0.1",
            "wait tick",
        };
        EXPECT_EQ(linesFrom("wait focus out", expected.size()), expected);
        EXPECT_EQ(standin::dropped(), std::vector<std::string>(3, "tick"));
        EXPECT_EQ(gameFrames().size(), static_cast<std::size_t>(ticksBefore + 1));
    }
}

TEST_F(Focus, aPausedGameAStartScreenAndTheEndsWaitsAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void()> script;
        int pausePictures; // how many times the pause picture is shown in all
    };
    const Case cases[] = {
        {"paused with Space",
         [] {
             startGameAt(10);
             standin::ticks(1);
             standin::keyDown(ALLEGRO_KEY_SPACE);
             standin::focusOut();
             standin::focusIn();
             standin::focusOut();
         },
         1},
        {"first start screen",
         [] {
             standin::focusOut();
             standin::focusIn();
             click::speed(20);
         },
         0},
        // Given during the 3 s end picture, it reaches the restart screen, which ignores it.
        {"the end picture's wait",
         [] {
             startGameAt(30);
             standin::keyDown(ALLEGRO_KEY_UP);
             standin::ticks(19); // into the wall
             standin::focusOut();
             click::start();
             standin::ticks(1);
         },
         0},
        // After Escape the program ends at once when the 1 s wait is over.
        {"Escape's wait",
         [] {
             startGameAt(10);
             standin::ticks(1);
             standin::keyDown(ALLEGRO_KEY_ESCAPE);
             standin::focusOut();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        c.script();
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(countInLog(bitmapAt("pause.png", 0, 0)), c.pausePictures);
        const std::vector<std::string> log = describe(standin::calls());
        for (auto at = log.begin(); at != log.end(); ++at) {
            if (*at == "wait focus out" && at + 1 != log.end()) {
                EXPECT_EQ((at + 1)->rfind("wait ", 0), 0u)
                    << "nothing is done on losing the focus here, but " << *(at + 1);
            }
        }
    }
}

TEST_F(Focus, theFirstArrowAfterTheFocusCameBackIsAKeyPress) {
    // The library's own record of the keys is cleared once on each return of the focus, and
    // nowhere else; its key-ups for the keys it held mean nothing to the game.
    startGameAt(10);
    standin::ticks(1);
    standin::focusOut();
    standin::focusIn();
    standin::keyUp(ALLEGRO_KEY_DOWN);
    standin::keyDown(ALLEGRO_KEY_DOWN);
    standin::ticks(1);
    standin::focusIn(); // a second return, with no loss between
    runProgram();
    EXPECT_EQ(standin::callsNamed("al_clear_keyboard_state").size(), 2u);
    const std::vector<standin::Frame> frames = gameFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(countInLog("al_start_timer 0.1"), 2) << "the game's start, and the arrow's resume";
}
