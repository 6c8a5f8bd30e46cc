#pragma once

#include "ChildProcess.h"
#include "Frame.h"
#include "GameWindow.h"
#include "PlayFolder.h"
#include "ScreenLayout.h"
#include "VirtualScreen.h"
#include "WindowManager.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;

// The real game in a real (virtual) window: each test gets its own X server and working
// folder, starts the program, plays it with synthetic input and looks at its pixels.
class WindowTest : public ::testing::Test {
  protected:
    static constexpr int windowWidth = screen::width;
    static constexpr int windowHeight = screen::height;
    static constexpr Rgb clearColour = screen::fieldColour;
    static constexpr Rgb barColour = screen::barColour;
    static constexpr Rgb headColour = screen::headColour;

    // `screenSize`: the virtual screen's, "640x480" unless a test needs room for a larger window.
    explicit WindowTest(const std::string& screenSize = "640x480");
    ~WindowTest() override;

    // Starts `program` (the game itself unless told otherwise) in the working folder and
    // finds its window; fails the test when no window comes.
    void
    start(const std::vector<std::pair<std::string, std::optional<std::string>>>& environment = {},
          const std::string& program = MORVANE_PROGRAM);
    // Starts the game without waiting for any window.
    void
    launch(const std::vector<std::pair<std::string, std::optional<std::string>>>& environment = {},
           const std::string& program = MORVANE_PROGRAM);
    bool connectToWindow();
    // Starts a window manager on the test's screen, before the game is started.
    void startWindowManager();

    // What the start screen shows with the stars of the chosen speed (10 shows none).
    Frame startScreen(int speed = 10) const;
    // `frame` with one of the game's pictures drawn over it at (x, y).
    Frame withPicture(Frame frame, const std::string& picture, int x, int y) const;
    // A frame of the window's size with nothing known about any pixel.
    static Frame unknownFrame();

    // Polls the window until `accept` takes a frame or the time is up; the last frame seen.
    Frame waitForFrame(const std::function<bool(const Frame&)>& accept,
                       std::chrono::milliseconds timeout);
    // Waits until the window shows `expected`; empty when it does, else how it differs.
    std::string waitForScreen(const Frame& expected, std::chrono::milliseconds timeout);
    // Waits for the first frame of a game: the status bar is there and so is the head.
    Frame waitForGameFrame(std::chrono::milliseconds timeout = 5s);

    // Chooses a speed on the start screen and waits until its stars show.
    void chooseSpeed(int speed);
    // Clicks the start button.
    void clickStart() {
        window().click(screen::startButton.middleX(), screen::startButton.middleY());
    }

    static std::optional<Frame::Box> headOf(const Frame& frame) {
        return frame.boundsOf(headColour);
    }
    static bool isGameFrame(const Frame& frame);
    // Follows the head of a running game moving left and gives its speed in cells per second,
    // fitted over the frames seen until it nears the wall.
    double headSpeed();

    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    std::string errors() const { return PlayFolder::read(folder_.file("stderr.txt")); }
    std::string record() const { return PlayFolder::read(folder_.game() / "record.mvr"); }
    static std::string recordBytes(int32_t value);

    // What the program is started with after its name.
    std::vector<std::string> arguments;

    GameWindow& window() { return *window_; }
    ChildProcess& game() { return *game_; }
    PlayFolder& folder() { return folder_; }
    const VirtualScreen& screen() const { return *screen_; }

  private:
    PlayFolder folder_;
    std::unique_ptr<VirtualScreen> screen_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<WindowManager> manager_;
    std::unique_ptr<ChildProcess> game_;
};
