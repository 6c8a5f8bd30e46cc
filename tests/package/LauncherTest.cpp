// The installed launcher at its edges: a data folder the player cannot write, a link that cannot
// be made, and the game's one option passed on. The game is installed with `cmake --install`
// into the test's folder and played in a real window.
#include "WindowTest.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const uid_t nobody = 65534;

// The launcher of the build installed into `prefix`; fails the test when the install fails.
fs::path installInto(const PlayFolder& folder, const fs::path& prefix) {
    ChildProcess::Options options;
    options.argv = {CMAKE_PROGRAM,   "--install",   BUILD_DIR,    "--prefix",
                    prefix.string(), "--component", "Unspecified"};
    options.environment = ChildProcess::environmentWith({});
    options.outputFile = folder.file("install.log").string();
    options.errorFile = folder.file("install.err").string();
    ChildProcess install(options);
    EXPECT_EQ(install.waitForExit(60s), 0) << PlayFolder::read(folder.file("install.err"));
    return prefix / "bin/morvane";
}

// A script that runs `command` with its arguments: how these tests give the launcher arguments or
// another user.
fs::path script(const PlayFolder& folder, const std::string& name, const std::string& command) {
    fs::path path = folder.file(name);
    PlayFolder::write(path, "#!/bin/sh\nexec " + command + "\n");
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return path;
}

// What identifies a link on disk: made again, it gets a new inode or a new change time.
std::string identity(const fs::path& link) {
    struct stat info {};
    if (lstat(link.c_str(), &info) != 0)
        return "missing";
    return std::to_string(info.st_ino) + "@" + std::to_string(info.st_ctim.tv_sec) + "." +
           std::to_string(info.st_ctim.tv_nsec);
}

} // namespace

class Launcher : public WindowTest {
  protected:
    Launcher() {
        fs::create_directory(home());
        launcher_ = installInto(folder(), folder().file("prefix"));
    }

    fs::path home() { return folder().root() / "home"; }
    fs::path data() { return home() / ".local/share/morvane"; }
    const fs::path& launcher() const { return launcher_; }

    // Starts `program` for the player whose home is home(), shows the start screen, closes the
    // window and gives the exit status.
    std::optional<int> playAndClose(const fs::path& program) {
        start({{"HOME", home().string()}, {"XDG_DATA_HOME", std::nullopt}}, program.string());
        EXPECT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
        window().close();
        return waitForExit(5s);
    }

  private:
    fs::path launcher_;
};

TEST_F(Launcher, aFolderThePlayerCannotWriteStillPlaysWithTheLinksItHolds) {
    ASSERT_EQ(playAndClose(launcher()), 0) << errors();
    ASSERT_TRUE(fs::is_symlink(data() / "start.png"));

    // Root may write anywhere, so as root the game runs as nobody, whose home it now is.
    fs::path program = launcher();
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "running as root without setpriv to become the user nobody";
        fs::permissions(folder().root(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
        for (const auto& entry : fs::recursive_directory_iterator(home()))
            ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(home().c_str(), nobody, nobody), 0);
        program = script(folder(), "as-nobody",
                         "/usr/bin/setpriv --reuid=" + std::to_string(nobody) +
                             " --regid=" + std::to_string(nobody) + " --clear-groups -- " +
                             launcher().string() + " \"$@\"");
    }
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(playAndClose(program), 0) << errors();
    EXPECT_EQ(errors().find("cannot link"), std::string::npos) << errors();
    fs::permissions(data(), fs::perms::owner_all);
}

TEST_F(Launcher, linksThatAreRightAreKeptAndOneThatCannotBeMadeCostsOnlyItsPicture) {
    ASSERT_EQ(playAndClose(launcher()), 0) << errors();
    std::string startLink = identity(data() / "start.png");

    // A folder in the way of the star's link: not even root can make that link. The start
    // screen at speed 10 shows no star, so it looks just as before.
    fs::remove(data() / "star.png");
    fs::create_directory(data() / "star.png");
    EXPECT_EQ(playAndClose(launcher()), 0) << errors();
    EXPECT_NE(errors().find("morvane: cannot link " + (data() / "star.png").string()),
              std::string::npos)
        << errors();
    EXPECT_NE(errors().find("starting anyway"), std::string::npos) << errors();
    EXPECT_EQ(identity(data() / "start.png"), startLink) << "a right link was made again";
}

TEST_F(Launcher, theGamesOptionIsPassedOnAndTheGamePlaysFromTheDataFolder) {
    // Leading zeros are a scale the program plays at, as it reads one.
    for (const char* scale : {" --scale 1", " --scale 02", " --scale=001"}) {
        SCOPED_TRACE(scale);
        fs::remove_all(data());
        fs::path withScale = script(folder(), "with-scale", launcher().string() + scale);
        EXPECT_EQ(playAndClose(withScale), 0) << errors();
        EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr"));
        EXPECT_FALSE(fs::exists(folder().game() / "record.mvr")) << "played in the wrong folder";
        fs::remove(folder().game() / "record.mvr");
        EXPECT_EQ(fs::read_symlink(data() / "start.png"),
                  fs::canonical(folder().file("prefix/share/morvane/start.png")));
    }
}

TEST_F(Launcher, fullScreenWindowAndNoMarksArePlayedFromTheDataFolderToo) {
    for (const char* option : {"--window", "--fullscreen", "--no-marks"}) {
        SCOPED_TRACE(option);
        fs::remove_all(data());
        fs::path withOption =
            script(folder(), std::string("with") + option, launcher().string() + " " + option);
        EXPECT_EQ(playAndClose(withOption), 0) << errors();
        EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr")) << "the game ran in its folder";
    }
}

namespace {

// What a run of the launcher that opens no window gave.
struct Answer {
    std::optional<int> status;
    std::string out, err;
};

// Everything under `folder`, so that a run is seen to have made nothing there.
std::vector<std::string> contentsOf(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.push_back(fs::relative(entry.path(), folder).string());
    return found;
}

} // namespace

class LauncherAnswers : public Launcher {
  protected:
    // Runs `program` with `argv` in the empty folder work(), with the environment changed so.
    Answer run(const fs::path& program, const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
        fs::create_directories(work());
        ChildProcess::Options options;
        options.argv = {program.string()};
        options.argv.insert(options.argv.end(), argv.begin(), argv.end());
        options.environment = ChildProcess::environmentWith(changes);
        options.workingFolder = work().string();
        options.outputFile = folder().file("answer.out").string();
        options.errorFile = folder().file("answer.err").string();
        ChildProcess child(options);
        Answer answer;
        answer.status = child.waitForExit(10s);
        answer.out = PlayFolder::read(options.outputFile);
        answer.err = PlayFolder::read(options.errorFile);
        return answer;
    }
    fs::path work() { return folder().root() / "work"; }
};

TEST_F(LauncherAnswers, aCommandTheProgramRefusesGetsItsAnswerAndTouchesNothing) {
    const fs::path program = folder().file("prefix/libexec/morvane/morvane");
    const std::vector<std::vector<std::string>> commands = {
        {"--scale", "0"},
        {"--scale=9"},
        {"--scale", "1.5"},
        {"--scale", ""},
        {"--scale", "2", "extra"},
        {"--scale"},
        {"--help"},
        {"--version"},
        {"--scale", "08", "--help"},
        {"--bogus"},
        {"--fullscreen=yes"},
        {"--marks=yes"},
        {"--window", "--scale", "0"},
    };
    const std::vector<std::optional<std::string>> homes = {home().string(), "home", std::nullopt};
    for (const auto& command : commands) {
        for (const auto& homeValue : homes) {
            std::string shown;
            for (const std::string& part : command)
                shown += "'" + part + "' ";
            SCOPED_TRACE(shown + "with HOME " + homeValue.value_or("unset"));
            const std::vector<std::pair<std::string, std::optional<std::string>>> changes = {
                {"HOME", homeValue}, {"XDG_DATA_HOME", std::nullopt}, {"DISPLAY", std::nullopt}};
            const Answer expected = run(program, command, changes);
            const Answer got = run(launcher(), command, changes);
            ASSERT_TRUE(expected.status.has_value());
            EXPECT_EQ(got.status, expected.status);
            EXPECT_EQ(got.out, expected.out);
            EXPECT_EQ(got.err, expected.err);
            EXPECT_EQ(contentsOf(home()), std::vector<std::string>{});
            EXPECT_EQ(contentsOf(work()), std::vector<std::string>{});
        }
    }
}

TEST_F(LauncherAnswers, findsItsOwnToolsWhateverThePath) {
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(""), std::optional<std::string>("/nonexistent"),
          std::optional<std::string>("/usr/games"), std::optional<std::string>(std::nullopt)}) {
        SCOPED_TRACE(path.value_or("unset"));
        const Answer got = run(launcher(), {"--version"}, {{"PATH", path}});
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out.rfind("morvane ", 0), 0u) << got.out;
        EXPECT_EQ(got.err, "");
    }
}

TEST_F(Launcher, passesTheCallersPathOnToTheGameUnchanged) {
    // Only the folder of the tests' xdg-open: no /usr/bin for the launcher's tools. The help
    // hotspot then reaches that xdg-open through the PATH the game was given.
    start({{"HOME", home().string()},
           {"XDG_DATA_HOME", std::nullopt},
           {"PATH", folder().tools().string()}},
          launcher().string());
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    window().click(screen::helpHotspot.middleX(), screen::helpHotspot.middleY());
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (folder().openedDocuments().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(folder().openedDocuments(),
              std::vector<std::string>{(data() / "Readme.htm").string()});
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");
}

TEST_F(Launcher, aRelativeDataHomeIsIgnoredNotTakenFromTheFolderTheGameStartsIn) {
    start({{"HOME", home().string()}, {"XDG_DATA_HOME", "relative"}}, launcher().string());
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr"));
    EXPECT_FALSE(fs::exists(folder().game() / "relative"));
}

TEST_F(Launcher, aLinkLeftByAnOlderInstallIsReplacedSilently) {
    fs::create_directories(data());
    fs::create_directories(folder().file("old"));
    fs::copy_file(folder().file("prefix/share/morvane/start.png"), folder().file("old/start.png"));
    fs::create_symlink(folder().file("old/start.png"), data() / "start.png");
    fs::create_symlink(folder().file("gone/star.png"), data() / "star.png");
    EXPECT_EQ(playAndClose(launcher()), 0) << errors();
    EXPECT_EQ(errors(), "");
    for (const char* name : {"start.png", "star.png"}) {
        EXPECT_EQ(fs::read_symlink(data() / name),
                  fs::canonical(folder().file("prefix/share/morvane") / name))
            << name;
    }
}

TEST_F(Launcher, anInstallIntoThePlayersOwnDataFolderStartsSilentlyAndKeepsTheRecordThere) {
    installInto(folder(), home() / ".local");
    // The home as it is, and reached through a link to it (a home moved to another disk): the
    // same folder, every time it starts.
    const fs::path linkedHome = folder().file("linked-home");
    fs::create_directory_symlink(home(), linkedHome);
    for (const fs::path& seen : {home(), linkedHome, linkedHome}) {
        SCOPED_TRACE(seen.string());
        start({{"HOME", seen.string()}, {"XDG_DATA_HOME", std::nullopt}},
              (seen / ".local/bin/morvane").string());
        EXPECT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
        window().close();
        EXPECT_EQ(waitForExit(5s), 0) << errors();
        EXPECT_EQ(errors(), "");
        EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr"));
        EXPECT_FALSE(fs::is_symlink(data() / "start.png"));
        EXPECT_TRUE(fs::is_regular_file(data() / "start.png"));
    }
}

TEST_F(Launcher, aFirstRunUnderAnOpenUmaskLeavesNothingOthersMayWrite) {
    fs::path open = script(folder(), "open-umask",
                           "/bin/sh -c 'umask 000; exec \"$0\"' " + launcher().string());
    EXPECT_EQ(playAndClose(open), 0) << errors();
    for (const fs::path& made : {home() / ".local", home() / ".local/share", data()}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    struct stat record {};
    ASSERT_EQ(stat((data() / "record.mvr").c_str(), &record), 0);
    EXPECT_EQ(record.st_mode & 0022, 0u) << "group or others may write the record";
}

TEST_F(LauncherAnswers, refusesAFolderThatIsNotThePlayersOwn) {
    // Root with another user's HOME, as `sudo -E` gives: the folders belong to nobody.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to give folders to another user";
    const fs::path rootOnly = folder().file("root-only");
    fs::create_directories(rootOnly);
    fs::permissions(rootOnly, fs::perms::owner_all);
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string named; // the folder the message names
    };
    const Case cases[] = {
        {"a home to make the data folder in", [] {}, home().string()},
        {"a data folder",
         [&] {
             fs::create_directories(data());
             ASSERT_EQ(chown(data().c_str(), nobody, nobody), 0);
             ASSERT_EQ(chown(data().parent_path().c_str(), nobody, nobody), 0);
             ASSERT_EQ(chown(data().parent_path().parent_path().c_str(), nobody, nobody), 0);
         },
         data().string()},
        {"a link to a folder of root's",
         [&] {
             fs::create_directories(data().parent_path());
             fs::create_directory_symlink(rootOnly, data());
             ASSERT_EQ(lchown(data().c_str(), nobody, nobody), 0);
         },
         data().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home());
        fs::create_directory(home());
        ASSERT_EQ(chown(home().c_str(), nobody, nobody), 0);
        c.make();
        const auto before = contentsOf(home());
        const Answer got = run(launcher(), {},
                               {{"HOME", home().string()},
                                {"XDG_DATA_HOME", std::nullopt},
                                {"DISPLAY", std::nullopt}});
        EXPECT_EQ(got.status, 1);
        EXPECT_EQ(got.err.rfind("morvane: ", 0), 0u) << got.err;
        EXPECT_NE(got.err.find(c.named + " is not yours"), std::string::npos) << got.err;
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
        EXPECT_EQ(contentsOf(home()), before);
        EXPECT_TRUE(fs::is_empty(rootOnly));
    }
}

TEST_F(LauncherAnswers, showsAValueFromTheEnvironmentEscapedAsTheProgramShowsAnArgument) {
    // A relative HOME, and a data home under a file, so that the folder cannot be made even by
    // root: each message names its value with the control bytes, a byte that is not UTF-8 and
    // the backslash escaped, on one line.
    const std::string raw = "a\x1B[31m\nb\\c\xFF";
    const std::string shown = "a\\x1B[31m\\x0Ab\\\\c\\xFF";
    PlayFolder::write(folder().file(raw), "");
    struct Case {
        std::vector<std::pair<std::string, std::optional<std::string>>> changes;
        std::string named;
    };
    const Case cases[] = {
        {{{"HOME", raw}, {"XDG_DATA_HOME", std::nullopt}}, "(" + shown + ")"},
        {{{"XDG_DATA_HOME", folder().file(raw).string()}},
         folder().file(shown).string() + "/morvane ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        auto changes = c.changes;
        changes.emplace_back("DISPLAY", std::nullopt);
        const Answer got = run(launcher(), {}, changes);
        EXPECT_EQ(got.status, 1);
        EXPECT_NE(got.err.find(c.named), std::string::npos) << got.err;
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
        EXPECT_EQ(got.err.find('\x1B'), std::string::npos) << got.err;
    }
}

TEST_F(LauncherAnswers, refusesThePlayersOwnLinkToAFolderThatIsNotTheirs) {
    // The link is the player's; the folder it leads to is root's, or, for root, nobody's.
    fs::path others = "/";
    if (geteuid() == 0) {
        others = folder().file("nobodys");
        fs::create_directories(others);
        ASSERT_EQ(chown(others.c_str(), nobody, nobody), 0);
    }
    fs::create_directories(data().parent_path());
    fs::create_directory_symlink(others, data());
    const auto before = contentsOf(home());
    const Answer got = run(
        launcher(), {},
        {{"HOME", home().string()}, {"XDG_DATA_HOME", std::nullopt}, {"DISPLAY", std::nullopt}});
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.err.find("the data folder " + data().string() + " is not yours"),
              std::string::npos)
        << got.err;
    EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
    EXPECT_EQ(contentsOf(home()), before);
    if (geteuid() == 0) {
        EXPECT_TRUE(fs::is_empty(others));
    }
}
