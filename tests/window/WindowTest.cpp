/*
 * Runs the game as a child process on a private virtual display and judges it by captured pixels.
 * The constructor sets up the display, the connection to it and a working folder with the game's
 * assets. A launch then starts the program there, with its output going to files in that folder.
 * Checks build an expected frame from the game's own pictures and poll captures until one matches
 * or time runs out. Calls that use the child process need a launch first.
 */
#include "WindowTest.h"

#include "Picture.h"

#include <thread>

namespace fs = std::filesystem;

WindowTest::WindowTest(const std::string& screenSize) {
    // The display must exist first, since the connection on the next line, and later the window
    // manager and the game, take its name.
    screen_ = std::make_unique<VirtualScreen>(folder_.file("xvfb.log").string(), screenSize);
    window_ = std::make_unique<GameWindow>(screen_->displayName());
    folder_.copyAssets(MORVANE_GAME_DIR);
}

WindowTest::~WindowTest() {
    // The game goes before the connection and the server it draws on.
    game_.reset();
    window_.reset();
    manager_.reset();
    screen_.reset();
}

void WindowTest::startWindowManager() {
    manager_ = std::make_unique<WindowManager>(screen_->displayName(), folder_.root().string());
}

void WindowTest::launch(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
    const std::string& program) {
    // PATH may be unset, in which case a plain default follows the tools folder. That folder comes
    // first, so a program in it wins over a system one of the same name.
    const char* path = std::getenv("PATH");
    std::vector<std::pair<std::string, std::optional<std::string>>> changes = {
        {"DISPLAY", screen_->displayName()},
        {"PATH", folder_.tools().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
        // Keeps the renderer's caches out of the real home folder.
        {"XDG_CACHE_HOME", folder_.file("cache").string()},
        {"MESA_SHADER_CACHE_DISABLE", "true"},
        // Keeps the window's remembered size and full screen to this test.
        {"XDG_CONFIG_HOME", folder_.file("config").string()},
        // The game speaks English here, whatever language the machine running the tests speaks.
        {"LC_ALL", "C"},
    };
    changes.insert(changes.end(), environment.begin(), environment.end());
    ChildProcess::Options options;
    options.argv = {program};
    // The arguments are read here, so a test must fill them before launching.
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.environment = ChildProcess::environmentWith(changes);
    options.workingFolder = folder_.game().string();
    options.outputFile = folder_.file("stdout.txt").string();
    options.errorFile = folder_.file("stderr.txt").string();
    // On a second launch the new process is created before the old object is destroyed.
    game_ = std::make_unique<ChildProcess>(options);
}

bool WindowTest::connectToWindow() {
    return window_->waitForWindow("Morvane", 15s);
}

void WindowTest::start(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
    const std::string& program) {
    launch(environment, program);
    // A failed assertion returns from this method only; the calling test runs on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(connectToWindow()) << "no window titled \"Morvane\"; stderr: " << errors();
}

Frame WindowTest::unknownFrame() {
    Frame frame(windowWidth, windowHeight);
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            frame.setKnown(x, y, false);
        }
    }
    return frame;
}

Frame WindowTest::withPicture(Frame frame, const std::string& picture, int x, int y) const {
    // Pictures come from the staged folder, so a test may remove one from its working copy.
    Picture image((fs::path(MORVANE_GAME_DIR) / picture).string());
    EXPECT_TRUE(image.loaded()) << "cannot read " << picture;
    image.drawOnto(frame, x, y);
    return frame;
}

Frame WindowTest::startScreen(int speed) const {
    Frame frame = withPicture(unknownFrame(), "start.png", 0, 0);
    for (const screen::SpeedButton& button : screen::speedButtons) {
        // Stars add up: each button above 10 and up to the chosen speed gets one. With speed 10 no
        // button can pass both tests.
        if (button.speed > 10 && button.speed <= speed) {
            frame = withPicture(frame, "star.png", button.area.left, button.area.top);
        }
    }
    return frame;
}

Frame WindowTest::waitForFrame(const std::function<bool(const Frame&)>& accept,
                               std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    Frame frame;
    // The loop body runs before the deadline is checked, so even a zero timeout gets one capture.
    do {
        frame = window_->capture();
        if (!frame.empty() && accept(frame)) {
            return frame;
        }
        std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < deadline);
    // After a timeout this frame was not accepted and may be empty, so callers must check it
    // themselves.
    return frame;
}

std::string WindowTest::waitForScreen(const Frame& expected, std::chrono::milliseconds timeout) {
    Frame last = waitForFrame(
        [&](const Frame& frame) { return differences(frame, expected).empty(); }, timeout);
    return last.empty() ? "the window is gone" : differences(last, expected);
}

bool WindowTest::isGameFrame(const Frame& frame) {
    // The status bar's top rows hold no text; the field is the clear colour but for the snake
    // and the food; and the head is on it.
    Frame::Box top{0, 0, windowWidth, 3};
    // Right and bottom edges are exclusive: this box holds windowWidth * (windowHeight - 20)
    // pixels.
    Frame::Box field{0, 20, windowWidth, windowHeight};
    // A field with more than this many pixels off the clear colour is rejected, so the check suits
    // a short snake only.
    int snakeAndFood = 2000;
    return frame.count(barColour, top) == windowWidth * 3 &&
           frame.count(clearColour, field) >= windowWidth * (windowHeight - 20) - snakeAndFood &&
           headOf(frame).has_value();
}

Frame WindowTest::waitForGameFrame(std::chrono::milliseconds timeout) {
    return waitForFrame(isGameFrame, timeout);
}

double WindowTest::headSpeed() {
    auto begin = std::chrono::steady_clock::now();
    std::vector<std::pair<double, double>> samples; // seconds, head column
    while (std::chrono::steady_clock::now() - begin < 3s) {
        Frame frame = window_->capture();
        auto head = headOf(frame);
        if (!isGameFrame(frame) || !head) {
            break;
        }
        std::chrono::duration<double> t = std::chrono::steady_clock::now() - begin;
        // Dividing by 10 turns pixels into columns, so x1 = 200 is column 20.
        samples.emplace_back(t.count(), head->x1 / 10.0);
        if (head->x1 <= 20) {
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Too few samples give 0.0 instead of a poor fit, and no samples would mean dividing zero by
    // zero below.
    if (samples.size() < 10) {
        return 0.0;
    }
    // Least squares slope of column over time; the head moves left, so it is negated.
    double n = static_cast<double>(samples.size()), st = 0, sx = 0, stt = 0, stx = 0;
    for (auto [t, x] : samples) {
        st += t;
        sx += x;
        stt += t * t;
        stx += t * x;
    }
    // For samples (0, 30), (1, 20), (2, 10) the sums are st 3, sx 60, stt 5, stx 40, so the slope
    // is (120 - 180) / (15 - 9) = -10, returned as 10 cells per second.
    return -(n * stx - st * sx) / (n * stt - st * st);
}

void WindowTest::chooseSpeed(int speed) {
    const screen::Area& button = screen::buttonFor(speed).area;
    window_->click(button.middleX(), button.middleY());
    ASSERT_EQ(waitForScreen(startScreen(speed), 3s), "") << "after choosing " << speed;
}

std::optional<int> WindowTest::waitForExit(std::chrono::milliseconds timeout) {
    return game_->waitForExit(timeout);
}

std::string WindowTest::recordBytes(int32_t value) {
    // Unsigned shifts give the low byte first whatever the machine's byte order: 258 becomes 02 01
    // 00 00, and -1 four ff bytes. The braced list keeps zero bytes, so the string always has
    // length 4.
    auto u = static_cast<uint32_t>(value);
    return std::string{static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                       static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 24) & 0xff)};
}
