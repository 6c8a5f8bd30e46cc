// F11: full screen and back on every screen, the window alone changing. A running game runs on,
// a paused one stays paused, and a press during an end picture counts on the screen that follows.

#include "GameFixture.h"
#include "StandinDisplay.h"

#include <algorithm>
#include <functional>

using standin::describe;

namespace {

class FullScreenKey : public GameFixture {};

const std::string asked = "al_set_display_flag FULLSCREEN_WINDOW 1";
const std::string leave = "al_set_display_flag FULLSCREEN_WINDOW 0";

bool isWait(const std::string& line) {
    return line.rfind("wait ", 0) == 0 || line.rfind("rest", 0) == 0;
}

// What the window's layout adds to any frame: the view, the clipping, the black borders.
bool isLayout(const std::string& line) {
    return line.rfind("al_use_transform", 0) == 0 ||
           line.rfind("al_set_clipping_rectangle", 0) == 0 || line == "clear 0 0 0";
}

// The log without each F11 and what was done for it, up to the next wait, and without what
// only the layout draws: what the game did.
std::vector<std::string> withoutF11(const std::vector<std::string>& log) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "wait key down " + std::to_string(ALLEGRO_KEY_F11)) {
            while (i + 1 < log.size() && !isWait(log[i + 1]))
                ++i;
            continue;
        }
        if (!isLayout(log[i]) && log[i] != "flip")
            rest.push_back(log[i]);
    }
    return rest;
}

// Everything from the first call equal to `from`, up to and including the next flip.
std::vector<std::string> untilFlip(const std::vector<std::string>& log, const std::string& from) {
    auto begin = std::find(log.begin(), log.end(), from);
    auto end = std::find(begin, log.end(), "flip");
    return {begin, end == log.end() ? end : end + 1};
}

} // namespace

TEST_F(FullScreenKey, onTheStartScreenItSwitchesTheWindowAndDrawsTheScreenInItsNewLayout) {
    click::speed(20);
    standin::keyDown(ALLEGRO_KEY_F11);
    standin::keyDown(ALLEGRO_KEY_F11);
    EXPECT_EQ(runProgram(), 0);
    const std::vector<std::string> log = describe(standin::calls());
    EXPECT_EQ(countOf(log, asked), 1);
    EXPECT_EQ(countOf(log, leave), 1);

    // A black flip, so that the renderer takes the new size, laid out at the monitor's
    // 3840 x 2160 (scale 5, centred), then the start screen with its stars.
    const auto at = std::find(log.begin(), log.end(), asked);
    ASSERT_GE(log.end() - at, 5);
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 5),
              (std::vector<std::string>{"clear 0 0 0", "flip", "al_use_transform 5 5 1020 80",
                                        "al_set_clipping_rectangle 1020 80 1800 2000"}));
    const std::vector<std::string> shown =
        untilFlip({at + 5, log.end()}, bitmapAt("start.png", 0, 0));
    const std::vector<std::string> stars = starsUpTo(20);
    EXPECT_TRUE(std::equal(stars.begin(), stars.end(), shown.begin())) << "stars and all";

    // Back at the game's own size the view is the plain one again, not the full screen's.
    const auto out = std::find(log.begin(), log.end(), leave);
    ASSERT_GE(log.end() - out, 5);
    EXPECT_EQ(std::vector<std::string>(out + 1, out + 5),
              (std::vector<std::string>{"clear 0 0 0", "flip", "al_use_transform 1 1 0 0",
                                        "al_set_clipping_rectangle 0 0 360 400"}));
    EXPECT_EQ(standin::windowSettings().width, 360);
    EXPECT_FALSE(standin::windowSettings().fullScreen);
}

TEST_F(FullScreenKey, inAGameItChangesOnlyTheWindowRunningOrPaused) {
    // A game that runs, pauses, runs again and ends against the wall; then the restart screen.
    // `f11` is called wherever the key may come: each time in full screen or out of it.
    const auto script = [](const std::function<void()>& f11) {
        click::start();
        f11(); // the start screen still shows: no tick yet
        standin::ticks(3);
        f11(); // running
        standin::ticks(2);
        standin::keyDown(ALLEGRO_KEY_SPACE);
        f11(); // paused
        standin::keyDown(ALLEGRO_KEY_DOWN);
        f11(); // resumed, the pause picture still up
        standin::ticks(24);
        f11(); // pressed during the end picture: it counts on the restart screen
    };
    script([] {});
    runProgram();
    const std::vector<std::string> plain = withoutF11(describe(standin::calls()));
    const std::vector<standin::Frame> plainFrames = gameFrames();

    standin::reset();
    int presses = 0;
    script([&] {
        standin::keyDown(ALLEGRO_KEY_F11);
        ++presses;
    });
    runProgram();
    const std::vector<std::string> log = describe(standin::calls());
    EXPECT_EQ(countOf(log, asked) + countOf(log, leave), presses);
    EXPECT_EQ(withoutF11(log), plain) << "the same ticks, timer calls, frames and ending";
    EXPECT_EQ(gameFrames().size(), plainFrames.size() + 3) << "each press in a game draws again";

    // Each press shows its screen again in the new layout: the pause picture over the frame
    // while paused, and after it until the next tick.
    int pausePictures = 0;
    for (auto line = log.begin(); line != log.end(); ++line)
        if (*line == "wait key down " + std::to_string(ALLEGRO_KEY_F11))
            for (auto drawn = line + 1; drawn != log.end() && !isWait(*drawn); ++drawn)
                pausePictures += *drawn == bitmapAt("pause.png", 0, 0);
    EXPECT_EQ(pausePictures, 2);
}
