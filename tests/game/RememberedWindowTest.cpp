// The window's first size and full screen: the desktop's scale on a first run, the size and full
// screen remembered from the last run, the command line over both, and what is remembered when
// the program ends.

#include "GameFixture.h"
#include "Settings.h"
#include "StandinDisplay.h"

#include <fstream>
#include <sys/stat.h>

using standin::describe;

namespace {

class RememberedWindowTest : public GameFixture {
  protected:
    std::filesystem::path settingsFile() const {
        return workDir / "config" / "morvane" / "settings";
    }
    void writeSettings(const std::string& text) {
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << text;
    }
    // What the settings file says now; the defaults when it is missing.
    RememberedWindow remembered() const {
        std::ifstream in(settingsFile(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        return SettingsText::parse(text);
    }
    // Runs the program with `request`, its window closed on the start screen.
    int runWith(const WindowRequest& request) {
        standin::closeWindow();
        ::testing::internal::CaptureStderr();
        const int status = runGame(request);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }
    static std::string created() {
        const std::vector<standin::Call> calls = standin::callsNamed("al_create_display");
        return calls.size() == 1 ? describe(calls[0]) : "not one window";
    }
};

WindowRequest scaled(int scale) {
    WindowRequest request;
    request.scale = scale;
    return request;
}

WindowRequest fullScreen(bool on) {
    WindowRequest request;
    request.fullScreen = on;
    return request;
}

} // namespace

TEST_F(RememberedWindowTest, aFirstRunOpensAtTheDesktopsScaleAsTheMonitorHoldsIt) {
    struct Case {
        int desktopScale, monitorWidth, monitorHeight;
        const char* window;
    };
    const Case cases[] = {
        {1, 1920, 1080, "al_create_display 360 400"},
        {2, 3840, 2160, "al_create_display 720 800"},
        {3, 3840, 2160, "al_create_display 1080 1200"},
        {4, 1920, 1080, "al_create_display 720 800"}, // no larger than the monitor, silently
        {2, 320, 240, "al_create_display 360 400"},   // a monitor smaller than the game: scale 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktopScale);
        standin::reset();
        std::filesystem::remove_all(workDir / "config");
        standin::setDesktopScale(c.desktopScale);
        standin::setMonitor(c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(runWith({}), 0);
        EXPECT_EQ(created(), c.window);
        EXPECT_EQ(errors, "");
    }
    // A scale asked for wins over the desktop's, which is then not even asked.
    standin::reset();
    standin::setDesktopScale(3);
    EXPECT_EQ(runWith(scaled(1)), 0);
    EXPECT_EQ(created(), "al_create_display 360 400");
    EXPECT_FALSE(standin::desktopScaleAsked());
}

TEST_F(RememberedWindowTest, theSizeAtTheEndIsTheNextRunsFirstSizeUnlessAScaleIsAsked) {
    standin::resize(1000, 900);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(remembered(), (RememberedWindow{false, 1000, 900}));

    standin::reset();
    standin::setDesktopScale(2);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(created(), "al_create_display 1000 900");
    EXPECT_FALSE(standin::desktopScaleAsked()) << "a remembered size needs no desktop scale";
    // The game laid out in it as after a resize to that size.
    ASSERT_FALSE(standin::callsNamed("al_use_transform").empty());
    EXPECT_EQ(describe(standin::callsNamed("al_use_transform")[0]), "al_use_transform 2 2 140 50");

    // --scale overrides it for the run, and is what is remembered next.
    standin::reset();
    EXPECT_EQ(runWith(scaled(3)), 0);
    EXPECT_EQ(created(), "al_create_display 1080 1200");
    EXPECT_EQ(remembered(), (RememberedWindow{false, 1080, 1200}));
}

TEST_F(RememberedWindowTest, aRememberedSizeOpensNoSmallerThanTheGameNorLargerThanTheMonitor) {
    struct Case {
        const char* settings;
        const char* window;
    };
    const Case cases[] = {
        {"width = 100\nheight = 100\n", "al_create_display 360 400"},
        {"width = 5000\nheight = 3000\n", "al_create_display 3840 2160"},
        {"width = 400\nheight = 3000\n", "al_create_display 400 2160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        standin::reset();
        writeSettings(c.settings);
        EXPECT_EQ(runWith({}), 0);
        EXPECT_EQ(created(), c.window);
        EXPECT_EQ(errors, "");
    }
}

TEST_F(RememberedWindowTest, fullScreenIsAskedOnceBeforeAnythingIsDrawnAndRemembered) {
    EXPECT_EQ(runWith(fullScreen(true)), 0);
    const std::vector<std::string> log = describe(standin::calls());
    const auto asked = std::find(log.begin(), log.end(), "al_set_display_flag FULLSCREEN_WINDOW 1");
    ASSERT_NE(asked, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), *asked), 1);
    // Once the queue hears the window: the switch waits for the window manager, and the close
    // button pressed meanwhile must reach the game.
    EXPECT_LT(std::find(log.begin(), log.end(), "al_register_event_source display") - log.begin(),
              asked - log.begin());
    // A black flip, so that the renderer takes the new size; then laid out at the monitor's
    // size, 3840 x 2160: scale 5, centred, before the start picture.
    const std::vector<std::string> next(asked + 1, asked + 5);
    EXPECT_EQ(next, (std::vector<std::string>{"clear 0 0 0", "flip", "al_use_transform 5 5 1020 80",
                                              "al_set_clipping_rectangle 1020 80 1800 2000"}));
    EXPECT_LT(asked - log.begin(),
              std::find(log.begin(), log.end(), bitmapAt("start.png", 0, 0)) - log.begin());
    EXPECT_EQ(created(), "al_create_display 360 400") << "its size as a window, to come back to";
    EXPECT_EQ(remembered(), (RememberedWindow{true, 360, 400}));

    // The next run opens full screen again, unless --window says otherwise.
    standin::reset();
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(standin::callsNamed("al_set_display_flag FULLSCREEN_WINDOW").size(), 1u);
    // A scale asked for is a window of that size; with --fullscreen too, the size to come back to.
    standin::reset();
    EXPECT_EQ(runWith(scaled(2)), 0);
    EXPECT_TRUE(standin::callsNamed("al_set_display_flag FULLSCREEN_WINDOW").empty());
    EXPECT_EQ(remembered(), (RememberedWindow{false, 720, 800}));
    standin::reset();
    WindowRequest both = scaled(3);
    both.fullScreen = true;
    EXPECT_EQ(runWith(both), 0);
    EXPECT_EQ(created(), "al_create_display 1080 1200");
    EXPECT_EQ(remembered(), (RememberedWindow{true, 1080, 1200}));
    standin::reset();
    EXPECT_EQ(runWith(fullScreen(false)), 0);
    EXPECT_TRUE(standin::callsNamed("al_set_display_flag FULLSCREEN_WINDOW").empty());
    EXPECT_EQ(remembered(), (RememberedWindow{false, 1080, 1200}));
}

TEST_F(RememberedWindowTest, whatTheWindowManagerDidIsWhatIsRemembered) {
    // Made full screen from outside: the window covers the monitor, the flag knows nothing. The
    // size it had before is remembered, even when it was as wide or as tall as the monitor.
    const WindowSize before[] = {{800, 800}, {3840, 1000}, {1000, 2160}};
    for (const WindowSize& size : before) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        standin::reset();
        standin::resize(size.width, size.height);
        standin::resize(3840, 2160);
        standin::setShownFullScreen(true);
        EXPECT_EQ(runWith({}), 0);
        EXPECT_EQ(remembered(), (RememberedWindow{true, size.width, size.height}))
            << "full screen, and the size it had before";
    }

    // Taken out of full screen from outside, the game's own request notwithstanding.
    standin::reset();
    standin::setShownFullScreen(false);
    EXPECT_EQ(runWith(fullScreen(true)), 0);
    EXPECT_EQ(remembered().fullScreen, false);
}

TEST_F(RememberedWindowTest, aMaximisedWindowIsRememberedWithItsOwnSizeAndAskedForAgain) {
    // Resized, then maximised by the window manager, which says so before the new size comes.
    standin::resize(800, 700);
    standin::meanwhile([] { standin::setShownMaximized(true); });
    standin::resize(3840, 2100);
    EXPECT_EQ(runWith({}), 0);
    RememberedWindow maximised{false, 800, 700};
    maximised.maximized = true;
    EXPECT_EQ(remembered(), maximised);
    // One that says so only after the new size came: the same.
    standin::reset();
    std::filesystem::remove_all(workDir / "config");
    standin::resize(800, 700);
    standin::resize(3840, 2100);
    standin::meanwhile([] { standin::setShownMaximized(true); });
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(remembered(), maximised);

    // The next start opens at that size, asks once the queue hears the window, and goes on.
    standin::reset();
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(created(), "al_create_display 800 700");
    const std::vector<std::string> log = describe(standin::calls());
    const auto asked = std::find(log.begin(), log.end(), "askToMaximize");
    ASSERT_NE(asked, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "askToMaximize"), 1);
    const auto listens = std::find_if(log.begin(), log.end(), [](const std::string& call) {
        return call.rfind("al_register_event_source display", 0) == 0;
    });
    EXPECT_LT(listens - log.begin(), asked - log.begin()) << "the resize it brings is heard";
    EXPECT_LT(asked - log.begin(),
              std::find(log.begin(), log.end(), bitmapAt("start.png", 0, 0)) - log.begin());
    EXPECT_EQ(remembered().maximized, false) << "no window manager maximised it this time";

    // Un-maximised, it is a window of its own size again; a scale asked for is not maximised.
    standin::reset();
    writeSettings("maximized = yes\nwidth = 800\nheight = 700\n");
    standin::setShownMaximized(true);
    standin::resize(3840, 2100);
    standin::meanwhile([] { standin::setShownMaximized(false); });
    standin::resize(800, 700);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(remembered(), (RememberedWindow{false, 800, 700}));
    standin::reset();
    writeSettings("maximized = yes\nwidth = 800\nheight = 700\n");
    EXPECT_EQ(runWith(scaled(2)), 0);
    EXPECT_TRUE(standin::callsNamed("askToMaximize").empty());
    EXPECT_EQ(errors, "");
}

TEST_F(RememberedWindowTest, everyWayOfEndingRemembersAndAnUnchangedFileIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"close on the start screen", [] { standin::closeWindow(); }},
        {"Escape",
         [] {
             startGameAt(10);
             standin::keyDown(ALLEGRO_KEY_ESCAPE);
         }},
        {"close during a game",
         [] {
             startGameAt(10);
             standin::closeWindow();
         }},
        {"a session signal",
         [] {
             startGameAt(10);
             standin::sessionSignal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        std::filesystem::remove_all(workDir / "config");
        standin::resize(900, 900);
        c.end();
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(remembered(), (RememberedWindow{false, 900, 900}));
    }
    struct stat before;
    ASSERT_EQ(stat(settingsFile().c_str(), &before), 0);
    standin::reset();
    EXPECT_EQ(runProgram(), 0);
    struct stat after;
    ASSERT_EQ(stat(settingsFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same window: the file is not written again";
}

TEST_F(RememberedWindowTest, aBadLineCostsOneLineItsSideIsTheFirstRunsAndItIsMendedInPlace) {
    writeSettings("# my window\nwidth = abc # was 800\nheight = 400\n");
    standin::setDesktopScale(2);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(created(), "al_create_display 720 400");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("line 2 of the settings"), std::string::npos) << errors;
    std::ifstream in(settingsFile(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "# my window\nwidth = 720 # was 800\nheight = 400\n");
}

TEST_F(RememberedWindowTest, aSizeTooLargeForTheFileIsSavedAsTheLargestAndReadBackWithoutAWord) {
    const std::pair<int, int> sizes[] = {{20000, 20000}, {32767, 1}, {16385, 400}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        standin::reset();
        std::filesystem::remove_all(workDir / "config");
        standin::resize(width, height);
        EXPECT_EQ(runWith({}), 0);
        EXPECT_EQ(errors, "");
        standin::reset();
        standin::setMonitor(20000, 20000);
        EXPECT_EQ(runWith({}), 0);
        EXPECT_EQ(errors, "") << "read back as written";
        EXPECT_EQ(created(), "al_create_display " + std::to_string(std::min(width, 16384)) + " " +
                                 std::to_string(std::max(std::min(height, 16384), 400)));
    }
}

TEST_F(RememberedWindowTest, aFileThatSaysTheSameInOtherWordsIsLeftAsItIs) {
    const std::string words = "fullscreen = Off ; as a window\nwidth=900.0\nHeight = 900";
    writeSettings(words);
    standin::resize(900, 900);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(errors, "");
    std::ifstream in(settingsFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              words);
}

TEST_F(RememberedWindowTest, aFolderInTheFilesPlaceCostsOneLineNotTwo) {
    std::filesystem::create_directories(settingsFile());
    standin::resize(900, 900);
    EXPECT_EQ(runWith({}), 0);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
}

TEST_F(RememberedWindowTest, aFolderThatCannotBeMadeCostsOneLineAndTheGamePlaysOn) {
    // A file where the folder should be.
    std::ofstream(workDir / "config") << "not a folder";
    startGameAt(10);
    standin::ticks(3);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(gameFrames().size(), 3u);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("cannot save the settings"), std::string::npos) << errors;
    EXPECT_EQ(recordFileExists(), true) << "the record is where it always was";
}
