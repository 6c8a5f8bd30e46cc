// A window larger than the game: the size it opens at, resizes, the game laid out at a whole
// scale with black around it, clicks taken back to the game's pixels, and the frames still
// drawn in the game's own coordinates.

#include "GameFixture.h"
#include "StandinDisplay.h"

#include <algorithm>
#include <cmath>

using standin::describe;

namespace {

class ScaledWindow : public GameFixture {
  protected:
    // Runs the program with its window at `scale`; its exit status, stderr into `errors`.
    int runProgramAt(int scale) {
        ::testing::internal::CaptureStderr();
        const int status = runGame(scale);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

// The log after the first line equal to `line`, up to the next flip, that flip included.
std::vector<std::string> untilFlipAfter(const std::string& line) {
    const std::vector<std::string> log = describe(standin::calls());
    auto from = std::find(log.begin(), log.end(), line);
    if (from == log.end())
        return {};
    auto to = std::find(from, log.end(), "flip");
    return {from + 1, to == log.end() ? to : to + 1};
}

// Painting the border of a 1000 x 1000 window round the game at scale 2, each strip a clear
// clipped to its rectangle in window pixels (x, y, width, height), and back to the game's
// clipping.
const std::vector<std::string> borderAt140x100 = {
    "al_set_clipping_rectangle 0 0 140 1000",    "clear 0 0 0",
    "al_set_clipping_rectangle 860 0 140 1000",  "clear 0 0 0",
    "al_set_clipping_rectangle 140 0 720 100",   "clear 0 0 0",
    "al_set_clipping_rectangle 140 900 720 100", "clear 0 0 0",
    "al_set_clipping_rectangle 140 100 720 800",
};
// What a frame shows of it: the four clears, last.
const std::vector<std::string> borderClears(4, "clear 0 0 0");

// Clicks one game pixel's block at its two corners, in a window showing the game at `scale`
// from (offsetX, offsetY).
void clickBlock(int x, int y, int scale, int offsetX, int offsetY, int corner) {
    const int inBlock = corner == 0 ? 0 : scale - 1;
    standin::click(offsetX + x * scale + inBlock, offsetY + y * scale + inBlock);
}

} // namespace

TEST_F(ScaledWindow, theWindowIsResizableNoSmallerThanTheGameAndToldWhenToDrawAgain) {
    standin::closeWindow();
    runProgram();
    const standin::WindowSettings window = standin::windowSettings();
    EXPECT_TRUE(window.flags & ALLEGRO_RESIZABLE);
    EXPECT_TRUE(window.flags & ALLEGRO_GENERATE_EXPOSE_EVENTS);
    EXPECT_FALSE(window.flags & ALLEGRO_FULLSCREEN);
    EXPECT_EQ(window.minWidth, 360);
    EXPECT_EQ(window.minHeight, 400);
    EXPECT_EQ(window.maxWidth, 0) << "no largest size";
    EXPECT_EQ(window.maxHeight, 0);
    EXPECT_TRUE(window.constraintsApplied);
}

TEST_F(ScaledWindow, aScaleOpensTheWindowThatManyTimesTheGameOrAsLargeAsTheMonitorHolds) {
    struct Case {
        int scale, monitorWidth, monitorHeight;
        bool monitorKnown;
        int width, height;
        const char* warning;
    };
    const Case cases[] = {
        {2, 3840, 2160, true, 720, 800, ""},
        {3, 3840, 2160, true, 1080, 1200, ""},
        {5, 3840, 2160, true, 1800, 2000, ""},
        {8, 1920, 1080, true, 720, 800,
         "morvane: --scale 8 makes a 2880x3200 window, larger than the 1920x1080 screen; using "
         "--scale 2\n"},
        {3, 1024, 768, true, 360, 400,
         "morvane: --scale 3 makes a 1080x1200 window, larger than the 1024x768 screen; using "
         "--scale 1\n"},
        {2, 320, 240, true, 360, 400,
         "morvane: --scale 2 makes a 720x800 window, larger than the 320x240 screen; using "
         "--scale 1\n"},
        {4, 1920, 1080, false, 1440, 1600, ""}, // a monitor it cannot ask about: as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        standin::reset();
        standin::setMonitor(c.monitorWidth, c.monitorHeight);
        if (!c.monitorKnown)
            standin::fail("al_get_monitor_info");
        standin::closeWindow();
        EXPECT_EQ(runProgramAt(c.scale), 0);
        EXPECT_EQ(errors, c.warning);
        const std::vector<standin::Call> created = standin::callsNamed("al_create_display");
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(describe(created[0]),
                  "al_create_display " + std::to_string(c.width) + " " + std::to_string(c.height));
    }
}

TEST_F(ScaledWindow, atScaleTwoTheGameIsMagnifiedBeforeAnythingIsDrawnAndFillsTheWindow) {
    startGameAt(10);
    standin::ticks(2);
    runProgramAt(2);
    const std::vector<std::string> log = describe(standin::calls());
    const auto transform = std::find(log.begin(), log.end(), "al_use_transform 2 2 0 0");
    ASSERT_NE(transform, log.end());
    EXPECT_EQ(*(transform + 1), "al_set_clipping_rectangle 0 0 720 800");
    EXPECT_LT(transform - log.begin(),
              std::find(log.begin(), log.end(), bitmapAt("start.png", 0, 0)) - log.begin());
    // The window is just the game's size: no border to paint, no other transform.
    EXPECT_EQ(standin::callsNamed("al_use_transform").size(), 1u);
    EXPECT_EQ(standin::callsNamed("al_set_clipping_rectangle").size(), 1u);
}

TEST_F(ScaledWindow, aResizeLaysTheGameOutAtTheDisplaysOwnSizeAndDrawsTheScreenAgain) {
    // The event says 800 x 800, but by the time it is handled the window is 1000 x 1000.
    standin::resize(800, 800, 1000, 1000);
    standin::click(100, 500);                     // on the border: nothing
    standin::click(140 + 2 * 325, 100 + 2 * 199); // speed 30, in window pixels
    standin::click(140 + 2 * 238, 100 + 2 * 253); // start
    standin::ticks(2);
    standin::resize(360, 400); // back to the game's own size
    standin::ticks(1);
    runProgram();

    std::vector<std::string> expected = {"al_acknowledge_resize", "al_use_transform 2 2 140 100",
                                         "al_set_clipping_rectangle 140 100 720 800",
                                         bitmapAt("start.png", 0, 0)};
    expected.insert(expected.end(), borderAt140x100.begin(), borderAt140x100.end());
    expected.push_back("flip");
    EXPECT_EQ(untilFlipAfter("wait resize 800x800"), expected);
    const std::vector<std::string> log = describe(standin::calls());
    const auto border = std::find(log.begin(), log.end(), "wait mouse down 100,500 button 1");
    ASSERT_NE(border, log.end());
    EXPECT_EQ(*(border + 1), "wait mouse down 790,498 button 1")
        << "a click on the border draws nothing and chooses nothing";
    EXPECT_EQ(gameSpeeds(), std::vector<int>{30});

    // The game's frames, in the game's own pixels: two ticks, the second drawn again after the
    // resize, then a tick. The border is painted over a whole frame last; the second tick's
    // frame shows its changes alone, and the border shown before stays.
    const std::vector<standin::Frame> frames = gameFrames();
    ASSERT_EQ(frames.size(), 4u);
    const std::vector<std::string> first = describe(frames[0]);
    ASSERT_GT(first.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(first.end() - 4, first.end()), borderClears);
    const std::vector<std::string> second = describe(frames[1]);
    EXPECT_EQ(second[1], "rect 0 0 360 20 45 45 45");
    EXPECT_EQ(countOf(second, "clear 0 0 0"), 0) << "no border before a frame of changes alone";
    const std::vector<standin::Call> shown = standin::flips();
    // The start screen, drawn again after the first resize and once speed 30 is chosen.
    const std::size_t startScreens = 3;
    ASSERT_GE(shown.size(), startScreens + 4);
    EXPECT_FALSE(standin::isPartial(shown[startScreens]));
    EXPECT_TRUE(standin::isPartial(shown[startScreens + 1]));

    const std::vector<std::string> back = untilFlipAfter("wait resize 360x400");
    ASSERT_GE(back.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(back.begin(), back.begin() + 3),
              (std::vector<std::string>{"al_acknowledge_resize", "al_use_transform 1 1 0 0",
                                        "al_set_clipping_rectangle 0 0 360 400"}));
    EXPECT_EQ(describe(frames[2]), second) << "drawn again at the game's own size: no border";
    const std::vector<std::string> last = describe(frames[3]);
    EXPECT_EQ(std::count_if(
                  last.begin(), last.end(),
                  [](const std::string& line) { return line.find(" 0 0 0") != std::string::npos; }),
              0)
        << "no border at the game's own size";
    EXPECT_EQ(standin::liveObjects().size(), 0u);
}

TEST_F(ScaledWindow, clicksHitTheRegionsOnTheirScaledBordersAsAtScaleOne) {
    enum Effect { nothing, speed10, speed20, start, help };
    struct Case {
        int x, y;
        Effect effect;
    };
    // Game pixels on and just outside the regions' borders.
    const Case cases[] = {
        {170, 184, speed10}, {200, 214, speed10}, {169, 200, nothing}, {201, 200, nothing},
        {185, 215, nothing}, {240, 184, speed20}, {270, 214, speed20}, {239, 200, nothing},
        {177, 233, start},   {300, 273, start},   {176, 250, nothing}, {240, 274, nothing},
        {333, 9, help},      {350, 26, help},     {351, 9, nothing},   {333, 27, nothing},
    };
    struct Layout {
        int scale, offsetX, offsetY;
    };
    // Scale 3 as the window opens, scale 2 in a window resized to 1000 x 1000.
    for (const Layout layout : {Layout{3, 0, 0}, Layout{2, 140, 100}}) {
        for (const Case& c : cases) {
            for (int corner : {0, 1}) {
                SCOPED_TRACE("scale " + std::to_string(layout.scale) + " at " +
                             std::to_string(c.x) + "," + std::to_string(c.y) + " corner " +
                             std::to_string(corner));
                standin::reset();
                if (layout.scale == 2)
                    standin::resize(1000, 1000);
                clickBlock(325, 199, layout.scale, layout.offsetX, layout.offsetY, 0); // speed 30
                clickBlock(c.x, c.y, layout.scale, layout.offsetX, layout.offsetY, corner);
                clickBlock(238, 253, layout.scale, layout.offsetX, layout.offsetY, 0); // start
                runProgramAt(layout.scale == 2 ? 1 : layout.scale);

                EXPECT_EQ(standin::callsNamed("openDocument").size(), c.effect == help ? 1u : 0u);
                const int expected = c.effect == speed10 ? 10 : c.effect == speed20 ? 20 : 30;
                EXPECT_EQ(gameSpeeds(), std::vector<int>{expected});
            }
        }
    }
}
