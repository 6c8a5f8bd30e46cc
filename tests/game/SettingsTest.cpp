// The settings file: its folder by the XDG rules, what it may hold, a sound file read back as
// written, every kind of bad file giving the defaults and one line, and a write that fails
// leaving the old file whole.

#include "Settings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets or (nullptr) removes an environment variable for the life of the object.
class Variable {
  public:
    Variable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name))
            before = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Variable() {
        if (before)
            setenv(name, before->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> before;
};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in `folder`, to see that nothing was left beside the file.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsFile : public ::testing::Test {
  protected:
    TempFolder folder{"morvane-settings"};
    Variable config{"XDG_CONFIG_HOME", folder.path().c_str()};
    fs::path file() const { return folder.path() / "morvane" / "settings"; }
};

} // namespace

TEST(Settings, theFolderFollowsTheXdgRules) {
    struct Case {
        const char* config;
        const char* home;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/tmp/c", "/home/p", "/tmp/c/morvane"},
        {nullptr, "/home/p", "/home/p/.config/morvane"},
        {"", "/home/p", "/home/p/.config/morvane"},         // empty: the default
        {"config", "/home/p", "/home/p/.config/morvane"},   // relative: the default
        {"./config", "/home/p", "/home/p/.config/morvane"}, // relative: the default
        {nullptr, nullptr, std::nullopt},                   // nowhere to keep it
        {nullptr, "home/p", std::nullopt},
        {"/tmp/c", nullptr, "/tmp/c/morvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        Variable config("XDG_CONFIG_HOME", c.config);
        Variable home("HOME", c.home);
        EXPECT_EQ(Settings::folder(), c.folder);
    }
}

TEST(Settings, whatIsWrittenReadsBackAndOtherSoundTextsToo) {
    struct Case {
        std::string text;
        RememberedWindow window;
    };
    const Case cases[] = {
        {"fullscreen = no\nwidth = 720\nheight = 800\n", {false, 720, 800}},
        {"fullscreen=yes\nwidth=1000\nheight=1000", {true, 1000, 1000}}, // no spaces, no newline
        {"  # a comment\n\n\tfullscreen = yes \r\n", {true, 0, 0}},      // no size: none known
        {"", {false, 0, 0}},
        {"width = 100\nheight = 100\n", {false, 100, 100}},  // smaller than the game, as it was
        {"colour = blue\nfullscreen = yes\n", {true, 0, 0}}, // another version's setting
        {"width = 16384\nheight = 1\n", {false, 16384, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<RememberedWindow> parsed = Settings::parse(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.window);
        EXPECT_EQ(Settings::parse(Settings::format(c.window)), c.window);
    }
    EXPECT_EQ(Settings::format({true, 720, 800}).find("# "), 0u) << "it says what it is";
}

TEST_F(SettingsFile, aMissingFileGivesTheDefaultsSilently) {
    std::ostringstream err;
    EXPECT_EQ(Settings::read(err), RememberedWindow{});
    EXPECT_EQ(err.str(), "");
}

TEST_F(SettingsFile, aDamagedOrAbsurdFileGivesTheDefaultsAndOneLine) {
    const std::string bad[] = {
        "width = 0\nheight = 400\n",
        "width = -5\nheight = 400\n",
        "width = 99999\nheight = 400\n",
        "width = 360\nheight = 4e2\n",
        "width = abc\nheight = 400\n",
        "width = 360\nheight =\n",
        "width = 3 60\nheight = 400\n",
        "width = 360\n", // half a size
        "fullscreen = maybe\n",
        "fullscreen\n",
        "= yes\n",
        "[ window ]\nfullscreen = no\n",
        std::string("fullscreen = no\n\0\x01\x02\xff", 20),
        "width = 360\nheight = 400\n" + std::string(70000, '#'), // far longer than any written
    };
    fs::create_directories(file().parent_path());
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        writeText(file(), text);
        std::ostringstream err;
        EXPECT_EQ(Settings::read(err), RememberedWindow{});
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(file().string()), std::string::npos) << said;
        EXPECT_EQ(said.rfind("morvane: ", 0), 0u) << said;
    }
}

TEST_F(SettingsFile, aFileThatCannotBeReadGivesTheDefaultsAndOneLine) {
    fs::create_directories(file()); // a folder where the file should be
    std::ostringstream err;
    EXPECT_EQ(Settings::read(err), RememberedWindow{});
    const std::string said = err.str();
    EXPECT_NE(said.find("cannot read"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST_F(SettingsFile, aWriteMakesTheFoldersAndReplacesTheFileWhole) {
    Variable config("XDG_CONFIG_HOME", (folder.path() / "new" / "config").c_str());
    const fs::path written = folder.path() / "new" / "config" / "morvane" / "settings";
    std::ostringstream err;
    ASSERT_TRUE(Settings::write({true, 720, 800}, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readText(written), Settings::format({true, 720, 800}));
    // The folders the game made are the player's own.
    EXPECT_EQ(fs::status(written.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(Settings::read(err), (RememberedWindow{true, 720, 800}));

    struct stat info;
    ASSERT_EQ(stat(written.c_str(), &info), 0);
    const ino_t before = info.st_ino;
    ASSERT_TRUE(Settings::write({false, 1000, 900}, err));
    ASSERT_EQ(stat(written.c_str(), &info), 0);
    EXPECT_NE(info.st_ino, before) << "a new file renamed over the old, not the old rewritten";
    EXPECT_EQ(Settings::read(err), (RememberedWindow{false, 1000, 900}));
    EXPECT_EQ(namesIn(written.parent_path()), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, aWriteCutShortLeavesTheOldFileAsItWasAndNothingBeside) {
    fs::create_directories(file().parent_path());
    const std::string old = Settings::format({false, 720, 800});
    writeText(file(), old);
    // In a child: a file size limit of a few bytes cuts the write short, as a full disk would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream err;
        const bool written = Settings::write({true, 1000, 1000}, err);
        const std::string said = err.str();
        const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1 &&
                             said.find("cannot save") != std::string::npos;
        _exit(!written && oneLine ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the write should fail with one line";
    EXPECT_EQ(readText(file()), old);
    EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, aFolderThatCannotBeWrittenGivesOneLine) {
    // Root writes anywhere: the write is tried as the unprivileged user nobody, in a child.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become the unprivileged user nobody";
    fs::create_directories(file().parent_path());
    const std::string old = Settings::format({false, 720, 800});
    writeText(file(), old);
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        std::ostringstream err;
        const bool written = Settings::write({true, 1000, 1000}, err);
        const std::string said = err.str();
        const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1 &&
                             said.find(file().string()) != std::string::npos;
        _exit(!written && oneLine ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot become nobody here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should fail with one line naming the file";
    EXPECT_EQ(readText(file()), old);
}
