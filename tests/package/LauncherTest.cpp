// The installed launcher at its edges: a data folder the player cannot write, a link that cannot
// be made, and the game's one option passed on. The game is installed with `cmake --install`
// into the test's folder and played in a real window.
#include "WindowTest.h"

#include <filesystem>
#include <sys/stat.h>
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

    // Root may write anywhere, so as root the folder stays root's and the game runs as nobody.
    fs::path program = launcher();
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "running as root without setpriv to become the user nobody";
        fs::permissions(folder().root(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
        program = script(folder(), "as-nobody",
                         "/usr/bin/setpriv --reuid=" + std::to_string(nobody) +
                             " --regid=" + std::to_string(nobody) + " --clear-groups -- " +
                             launcher().string() + " \"$@\"");
    } else {
        fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    }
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
    fs::path withScale = script(folder(), "with-scale", launcher().string() + " --scale 1");
    EXPECT_EQ(playAndClose(withScale), 0) << errors();
    EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr"));
    EXPECT_EQ(fs::read_symlink(data() / "start.png"),
              fs::canonical(folder().file("prefix/share/morvane/start.png")));
}

TEST_F(Launcher, fullScreenAndWindowArePlayedFromTheDataFolderToo) {
    for (const char* option : {"--window", "--fullscreen"}) {
        SCOPED_TRACE(option);
        fs::remove_all(data());
        fs::path withOption =
            script(folder(), std::string("with") + option, launcher().string() + " " + option);
        EXPECT_EQ(playAndClose(withOption), 0) << errors();
        EXPECT_TRUE(fs::is_regular_file(data() / "record.mvr")) << "the game ran in its folder";
    }
}
