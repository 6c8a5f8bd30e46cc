// The mouse pointer over the window: hidden while a game runs, shown on the start screens, in a
// pause and on the end pictures.

#include "GameFixture.h"
#include "StandinDisplay.h"

namespace {

class Pointer : public GameFixture {};

} // namespace

TEST_F(Pointer, isHiddenWhileAGameRunsAndShownOnTheScreensAroundIt) {
    startGameAt(10); // hidden: the game runs
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_SPACE); // shown: paused
    standin::keyDown(ALLEGRO_KEY_LEFT);  // hidden: running again
    standin::ticks(1);
    standin::focusOut();                // shown: paused as the focus went
    standin::keyDown(ALLEGRO_KEY_LEFT); // hidden
    standin::keyDown(ALLEGRO_KEY_R);    // shown: the restart screen
    startGameAt(30);                    // hidden
    standin::keyDown(ALLEGRO_KEY_UP);
    standin::ticks(19); // shown: into the wall, the end picture
    startGameAt(10);    // hidden
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_ESCAPE); // shown: the lose picture
    EXPECT_EQ(runProgram(), 0);

    const std::vector<std::string> expected = {
        "hidden on wait mouse down 238,253 button 1",
        "shown on wait key down 75",
        "hidden on wait key down 82",
        "shown on wait focus out",
        "hidden on wait key down 82",
        "shown on wait key down 18",
        "hidden on wait mouse down 238,253 button 1",
        "shown on wait tick",
        "hidden on wait mouse down 238,253 button 1",
        "shown on wait key down 59",
    };
    EXPECT_EQ(standin::pointerChanges(), expected);
}

TEST_F(Pointer, isShownOnTheStartScreenAndWhenTheWindowClosesDuringAGame) {
    click::speed(20);
    standin::closeWindow();
    runProgram();
    EXPECT_TRUE(standin::pointerChanges().empty()) << "never hidden on the first start screen";

    standin::reset();
    startGameAt(10);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_SPACE); // already shown: nothing more
    standin::closeWindow();
    runProgram();
    EXPECT_EQ(standin::pointerChanges(),
              (std::vector<std::string>{"hidden on wait mouse down 238,253 button 1",
                                        "shown on wait key down 75"}));
}
