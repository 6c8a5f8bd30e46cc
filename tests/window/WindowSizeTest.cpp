// The real window beyond its first size: opened with --scale or resized from outside it shows the
// game magnified by a whole number, centred, with black around it, and clicks land where they do
// at scale 1; covered and uncovered, it shows again what it showed; a bad --scale opens nothing;
// what is remembered between runs, and a settings file that is a FIFO holding nothing back.

#include "WindowTest.h"

#include <X11/keysym.h>
#include <algorithm>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr Rgb black{0, 0, 0};

// A game in a larger window, the screen big enough for it.
class WindowSize : public WindowTest {
  protected:
    WindowSize() : WindowTest("1600x1600") {}

    // Where a game pixel's block begins in the window.
    struct Layout {
        int scale, offsetX, offsetY;
        int windowX(int x) const { return offsetX + x * scale; }
        int windowY(int y) const { return offsetY + y * scale; }
    };

    // Waits until the window shows `expected` at `layout`; empty when it does, else how not.
    std::string waitForScaledScreen(const Frame& expected, Layout layout,
                                    std::chrono::milliseconds timeout) {
        std::string problem;
        waitForFrame(
            [&](const Frame& frame) {
                problem = scaledDifferences(frame, expected, layout);
                return problem.empty();
            },
            timeout);
        return problem;
    }

    // Each game pixel an exact block of one colour, that colour the expected one (within the
    // renderer's rounding), and every window pixel outside the game black.
    static std::string scaledDifferences(const Frame& window, const Frame& expected,
                                         Layout layout) {
        if (window.empty())
            return "the window is gone";
        const int right = layout.windowX(windowWidth), bottom = layout.windowY(windowHeight);
        if (window.width() < right || window.height() < bottom)
            return "the window is only " + std::to_string(window.width()) + "x" +
                   std::to_string(window.height());
        Frame seen(windowWidth, windowHeight);
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = 0; x < windowWidth; ++x) {
                const Rgb first = window.at(layout.windowX(x), layout.windowY(y));
                for (int dy = 0; dy < layout.scale; ++dy)
                    for (int dx = 0; dx < layout.scale; ++dx)
                        if (window.at(layout.windowX(x) + dx, layout.windowY(y) + dy) != first)
                            return "the block of game pixel (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ") is not of one colour";
                seen.set(x, y, first);
            }
        }
        const Frame::Box whole{0, 0, window.width(), window.height()};
        const Frame::Box game{layout.offsetX, layout.offsetY, right, bottom};
        const int border = window.count(black, whole) - window.count(black, game);
        const int borderSize = window.width() * window.height() -
                               layout.scale * layout.scale * windowWidth * windowHeight;
        if (border != borderSize)
            return std::to_string(borderSize - border) + " pixels around the game are not black";
        return differences(seen, expected);
    }
};

class ScaledStart : public WindowSize, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(ScaledStart, opensAtThatScaleEachPixelABlockAndTheButtonsEndWhereTheyDoAtScaleOne) {
    const int n = GetParam();
    arguments = {"--scale", std::to_string(n)};
    start();
    EXPECT_EQ(window().width(), windowWidth * n);
    EXPECT_EQ(window().height(), windowHeight * n);
    const Layout scaled{n, 0, 0};
    ASSERT_EQ(waitForScaledScreen(startScreen(), scaled, 5s), "");

    // The 20 button spans game pixels 240..270 across and 184..214 down, borders included.
    const auto clickAt = [&](int x, int y, int inBlockX, int inBlockY) {
        window().click(scaled.windowX(x) + inBlockX, scaled.windowY(y) + inBlockY);
    };
    clickAt(271, 214, 0, n - 1); // the first window pixel right of it
    clickAt(239, 184, n - 1, 0); // the last one left of it
    clickAt(255, 215, 0, 0);     // the first one below it
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(scaledDifferences(window().capture(), startScreen(), scaled), "") << "none chose";
    clickAt(270, 214, n - 1, n - 1); // its last window pixel
    EXPECT_EQ(waitForScaledScreen(startScreen(20), scaled, 3s), "");
    clickAt(310, 184, 0, 0); // the first window pixel of the 30 button
    EXPECT_EQ(waitForScaledScreen(startScreen(30), scaled, 3s), "");

    // A game's frames, the status bar's text crisp: every game pixel of it one block.
    clickAt(screen::startButton.middleX(), screen::startButton.middleY(), 0, 0);
    const Frame frame = waitForFrame(
        [&](const Frame& f) {
            return f.at(scaled.windowX(0), scaled.windowY(0)) == barColour &&
                   f.count(Rgb{255, 255, 255}, {0, 0, f.width(), 20 * n}) > 0;
        },
        5s);
    EXPECT_EQ(scaledDifferences(frame, unknownFrame(), scaled), "");
    EXPECT_GT(frame.count(Rgb{255, 255, 255}, {0, 0, frame.width(), 20 * n}), 0)
        << "the status bar's text";
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledStart, ::testing::Values(2, 3),
                         [](const auto& info) { return "scale" + std::to_string(info.param); });

TEST_F(WindowSize, aBadScaleEndsWithStatusTwoAndNoWindow) {
    const std::vector<std::vector<std::string>> bad = {
        {"--scale", "0"}, {"--scale", "9"}, {"--scale", "1.5"}, {"--scale", "two"}, {"--scale"},
    };
    for (const std::vector<std::string>& line : bad) {
        SCOPED_TRACE(line.back());
        arguments = line;
        launch();
        bool windowSeen = false;
        std::optional<int> status;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!status && std::chrono::steady_clock::now() < deadline) {
            windowSeen = windowSeen || window().findWindow("Morvane");
            status = waitForExit(10ms);
        }
        EXPECT_EQ(status, 2);
        EXPECT_FALSE(windowSeen);
        EXPECT_NE(errors().find("--scale"), std::string::npos) << errors();
    }
}

TEST_F(WindowSize, aWindowResizedFromOutsideShowsTheGameAtScaleTwoCentredWithBlackAround) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    window().resize(1000, 1000);
    const Layout two{2, 140, 100};
    ASSERT_EQ(waitForScaledScreen(startScreen(), two, 3s), "");

    // A press on the border chooses nothing; one on the last pixel of a button chooses it.
    window().click(60, 100 + 2 * 199);
    window().click(two.windowX(340) + 2, two.windowY(199)); // just right of the 30 button
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(scaledDifferences(window().capture(), startScreen(), two), "");
    window().click(two.windowX(340) + 1, two.windowY(214) + 1);
    EXPECT_EQ(waitForScaledScreen(startScreen(30), two, 3s), "");

    // The game plays at the new size, its status bar crisp.
    window().click(two.windowX(238), two.windowY(253));
    Frame frame = waitForFrame(
        [&](const Frame& f) {
            return scaledDifferences(f, unknownFrame(), two).empty() &&
                   f.at(two.windowX(0), two.windowY(0)) == barColour &&
                   f.at(two.windowX(0), two.windowY(30)) == clearColour;
        },
        5s);
    EXPECT_EQ(scaledDifferences(frame, unknownFrame(), two), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}

TEST_F(WindowSize, aCoveredWindowShowsWhatItShowedOnceUncoveredOnTheStartScreenAndWhilePaused) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    chooseSpeed(20);
    const Frame before = window().capture();
    window().cover();
    std::this_thread::sleep_for(200ms);
    window().uncover();
    EXPECT_EQ(waitForScreen(before, 3s), "") << "the start screen with its stars";

    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    window().press(XK_space);
    ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 2s), "");
    std::this_thread::sleep_for(200ms);
    const Frame paused = window().capture();
    window().cover();
    std::this_thread::sleep_for(200ms);
    window().uncover();
    EXPECT_EQ(waitForScreen(paused, 3s), "") << "the paused game under its picture";

    // Still paused: nothing moves until an arrow key.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(differences(window().capture(), paused, 0), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}

namespace {

// What the game remembers of its window between runs.
std::string settingsOf(const PlayFolder& folder) {
    return PlayFolder::read(folder.file("config") / "morvane" / "settings");
}

// Waits until the window is `width` x `height`; false when it does not get there in time.
bool waitForSize(GameWindow& window, int width, int height, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (window.width() != width || window.height() != height) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

TEST_F(WindowSize, fullScreenCoversTheScreenWithTheGameCentredAtTheLargestWholeScale) {
    startWindowManager();
    arguments = {"--fullscreen"};
    start();
    ASSERT_TRUE(waitForSize(window(), 1600, 1600, 5s))
        << window().width() << "x" << window().height();
    // 1600 x 1600 holds the game 4 times: 1440 x 1600, 80 pixels of black each side.
    const Layout four{4, 80, 0};
    ASSERT_EQ(waitForScaledScreen(startScreen(), four, 5s), "");

    // The buttons are where the picture shows them.
    window().click(four.windowX(270), four.windowY(214)); // the 20 button's last pixel
    EXPECT_EQ(waitForScaledScreen(startScreen(20), four, 3s), "");
    window().click(four.windowX(238), four.windowY(253));
    const Frame frame = waitForFrame(
        [&](const Frame& f) {
            return f.at(four.windowX(0), four.windowY(0)) == barColour &&
                   f.at(four.windowX(0), four.windowY(30)) == clearColour;
        },
        5s);
    EXPECT_EQ(scaledDifferences(frame, unknownFrame(), four), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_NE(settingsOf(folder()).find("fullscreen = yes"), std::string::npos)
        << settingsOf(folder());

    // The next start opens full screen again; --window opens a window of the game's size.
    arguments = {};
    start();
    EXPECT_TRUE(waitForSize(window(), 1600, 1600, 5s));
    EXPECT_EQ(waitForScaledScreen(startScreen(), four, 5s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    arguments = {"--window"};
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    EXPECT_EQ(window().width(), windowWidth);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_NE(settingsOf(folder()).find("fullscreen = no"), std::string::npos);
}

TEST_F(WindowSize, theSizeAWindowEndedAtIsTheSizeTheNextStartOpensAt) {
    startWindowManager();
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    window().resize(1000, 900);
    ASSERT_TRUE(waitForSize(window(), 1000, 900, 3s));
    const Layout two{2, 140, 50};
    ASSERT_EQ(waitForScaledScreen(startScreen(), two, 3s), "");
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();

    start();
    EXPECT_EQ(window().width(), 1000);
    EXPECT_EQ(window().height(), 900);
    EXPECT_EQ(waitForScaledScreen(startScreen(), two, 5s), "");
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();

    // --scale wins for its run, and is what is remembered then.
    arguments = {"--scale", "3"};
    start();
    EXPECT_EQ(window().width(), 3 * windowWidth);
    EXPECT_EQ(waitForScaledScreen(startScreen(), Layout{3, 0, 0}, 5s), "");
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();
    arguments = {};
    start();
    EXPECT_EQ(window().width(), 3 * windowWidth);
    EXPECT_EQ(window().height(), 3 * windowHeight);
    EXPECT_EQ(waitForScaledScreen(startScreen(), Layout{3, 0, 0}, 5s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowSize, theDesktopsScaleSetsTheFirstSize) {
    startWindowManager();
    struct Case {
        const char* gdkScale;
        const char* resources;
        int scale;
    };
    const Case cases[] = {
        {"2", "", 2},
        {nullptr, "Xft.dpi:\t192\n", 2},
        {nullptr, "Xft.dpi:\t96\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gdkScale ? c.gdkScale : c.resources);
        std::filesystem::remove_all(folder().file("config"));
        window().setResources(c.resources);
        start({{"GDK_SCALE", c.gdkScale ? std::optional<std::string>(c.gdkScale) : std::nullopt}});
        EXPECT_EQ(window().width(), c.scale * windowWidth);
        EXPECT_EQ(window().height(), c.scale * windowHeight);
        EXPECT_EQ(waitForScaledScreen(startScreen(), Layout{c.scale, 0, 0}, 5s), "");
        window().close();
        EXPECT_EQ(waitForExit(5s), 0) << errors();
    }
}

TEST_F(WindowSize, withoutAWindowManagerFullScreenDoesNotHangAndTheGamePlays) {
    arguments = {"--fullscreen"};
    const auto started = std::chrono::steady_clock::now();
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << "the window as it was, 360 x 400";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    // F11 too: nothing answers its request, and after at most the library's second of waiting
    // the screen is there again.
    const auto pressed = std::chrono::steady_clock::now();
    window().press(XK_F11);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(waitForScreen(startScreen(), 3s), "");
    clickStart();
    EXPECT_TRUE(isGameFrame(waitForGameFrame()));
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 6s);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowSize, aWindowSmallerThanTheGameShowsItWholeShrunkAndItsButtonsStillWork) {
    // Without a window manager nothing keeps the window to its smallest size, as some
    // compositors do not.
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    window().resize(200, 150);
    ASSERT_TRUE(waitForSize(window(), 200, 150, 3s));
    // The game at 150 / 400 of its size: 135 x 150, from x = 32, black on either side.
    const auto shown = [](int gameX, int gameY) {
        return std::pair<int, int>{32 + gameX * 3 / 8, gameY * 3 / 8};
    };
    const Frame start = waitForFrame(
        [](const Frame& f) {
            return f.width() == 200 && f.at(10, 75) == black && f.at(190, 75) == black &&
                   f.at(100, 75) != black;
        },
        3s);
    EXPECT_EQ(start.at(10, 75), black);
    EXPECT_EQ(start.at(190, 75), black);
    EXPECT_EQ(start.count(black, {0, 0, 31, 150}), 31 * 150) << "the left border";
    EXPECT_EQ(start.count(black, {168, 0, 200, 150}), 32 * 150) << "the right border";

    const auto [startX, startY] = shown(238, 253);
    window().click(startX, startY);
    const auto [barX, barY] = shown(250, 3);
    const auto [fieldX, fieldY] = shown(250, 300);
    const Frame game = waitForFrame(
        [&](const Frame& f) {
            return f.width() == 200 && f.at(barX, barY) == barColour &&
                   f.at(fieldX, fieldY) == clearColour;
        },
        5s);
    EXPECT_EQ(game.at(barX, barY), barColour) << "a game runs: the start button was hit";
    EXPECT_EQ(game.at(fieldX, fieldY), clearColour);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
}

TEST_F(WindowSize, aCloseWhileTheWindowGoesFullScreenEndsTheGame) {
    // Without a window manager the switch waits about a second for an answer that never comes:
    // the close button pressed as soon as the game asks for full screen lands in that second.
    window().watchWindowManagerRequests();
    arguments = {"--fullscreen"};
    start();
    ASSERT_TRUE(window().waitForFullScreenRequest(5s));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << "the close was lost; " << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowSize, aFifoAsTheSettingsFileHoldsNothingBackAndCostsOneLine) {
    const std::filesystem::path settings = folder().file("config") / "morvane" / "settings";
    std::filesystem::create_directories(settings.parent_path());
    const std::filesystem::path fifo = folder().file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a FIFO" : "a FIFO");
        std::filesystem::remove(settings);
        if (link)
            std::filesystem::create_symlink(fifo, settings);
        else
            ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0);
        start();
        ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
        window().close();
        EXPECT_EQ(waitForExit(5s), 0);
        const std::string said = errors();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
        EXPECT_EQ(std::filesystem::symlink_status(settings).type(),
                  link ? std::filesystem::file_type::symlink : std::filesystem::file_type::fifo);
    }
}

TEST_F(WindowSize, aMaximisedWindowComesBackMaximisedAndUnMaximisingGivesItsOwnSize) {
    startWindowManager();
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    window().resize(500, 450);
    // Shown at that size: the game has taken it.
    ASSERT_EQ(waitForScaledScreen(startScreen(), Layout{1, 70, 25}, 3s), "");
    const auto maximisedNow = [&](std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!(window().isMaximised() && window().width() > 1000)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    };
    window().maximise(true);
    ASSERT_TRUE(maximisedNow(3s));
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();
    const std::string said = settingsOf(folder());
    EXPECT_NE(said.find("maximized = yes\n"), std::string::npos) << said;
    EXPECT_NE(said.find("width = 500\n"), std::string::npos) << said;
    EXPECT_NE(said.find("height = 450\n"), std::string::npos) << said;

    // Maximised again at the next start, its own size still remembered; and that size comes back
    // when it is un-maximised.
    start();
    EXPECT_TRUE(maximisedNow(5s)) << window().width() << "x" << window().height();
    std::this_thread::sleep_for(200ms);
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(settingsOf(folder()), said);
    start();
    EXPECT_TRUE(maximisedNow(5s)) << window().width() << "x" << window().height();
    const int maximisedWidth = window().width();
    EXPECT_EQ(
        waitForFrame([](const Frame& f) { return f.width() > 1000 && f.at(0, 0) == black; }, 3s)
            .width(),
        maximisedWidth)
        << "the game laid out in the maximised window, black around it";
    window().maximise(false);
    EXPECT_TRUE(waitForSize(window(), 500, 450, 3s))
        << window().width() << "x" << window().height();
    window().close();
    ASSERT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_NE(settingsOf(folder()).find("maximized = no\n"), std::string::npos);
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowSize, withoutAWindowManagerARememberedMaximisedWindowOpensAtItsOwnSizeAtOnce) {
    const std::filesystem::path settings = folder().file("config") / "morvane" / "settings";
    std::filesystem::create_directories(settings.parent_path());
    PlayFolder::write(settings, "maximized = yes\nwidth = 500\nheight = 450\n");
    const auto started = std::chrono::steady_clock::now();
    start();
    EXPECT_EQ(window().width(), 500);
    EXPECT_EQ(window().height(), 450);
    // The start screen at scale 1, centred: its top left game pixel at (70, 25).
    const Frame shown = waitForFrame(
        [](const Frame& f) {
            return f.width() == 500 && f.at(0, 0) == black && f.at(70, 25) != black;
        },
        5s);
    EXPECT_NE(shown.at(70, 25), black);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(WindowSize, f11GoesFullScreenAndBackOnTheStartScreenAndInARunningGame) {
    startWindowManager();
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    const Layout one{1, 0, 0}, four{4, 80, 0};

    window().press(XK_F11);
    ASSERT_TRUE(waitForSize(window(), 1600, 1600, 5s))
        << window().width() << "x" << window().height();
    EXPECT_EQ(waitForScaledScreen(startScreen(), four, 5s), "");
    window().press(XK_F11);
    ASSERT_TRUE(waitForSize(window(), windowWidth, windowHeight, 5s));
    EXPECT_EQ(waitForScaledScreen(startScreen(), one, 5s), "");

    // In a game only the window changes: the snake goes on moving, the board whole and centred.
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    window().press(XK_F11);
    ASSERT_TRUE(waitForSize(window(), 1600, 1600, 5s));
    const auto scaledGame = [&](const Frame& f) {
        return f.width() == 1600 && f.at(four.windowX(0), four.windowY(0)) == barColour &&
               headOf(f).has_value();
    };
    const Frame first = waitForFrame(scaledGame, 3s);
    ASSERT_TRUE(scaledGame(first));
    EXPECT_EQ(scaledDifferences(first, unknownFrame(), four), "");
    std::this_thread::sleep_for(400ms);
    const Frame later = waitForFrame(scaledGame, 3s);
    ASSERT_TRUE(scaledGame(later));
    EXPECT_LT(headOf(later)->x1, headOf(first)->x1) << "the snake goes on left";
    // Down, before the wall ends the game, and back to the window.
    window().press(XK_Down);
    window().press(XK_F11);
    ASSERT_TRUE(waitForSize(window(), windowWidth, windowHeight, 5s));
    const int laterY = (headOf(later)->y1 - four.offsetY) / 4;
    const Frame back =
        waitForFrame([&](const Frame& f) { return isGameFrame(f) && headOf(f)->y1 > laterY; }, 3s);
    EXPECT_TRUE(isGameFrame(back)) << "and on, down";

    // Full screen when the game ends is what the next start remembers; "Play in a window"
    // (--window) then opens a window all the same.
    window().press(XK_F11);
    ASSERT_TRUE(waitForSize(window(), 1600, 1600, 5s));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_NE(settingsOf(folder()).find("fullscreen = yes"), std::string::npos)
        << settingsOf(folder());
    arguments = {"--window"};
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    EXPECT_EQ(window().width(), windowWidth);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}
