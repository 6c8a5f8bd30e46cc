// The settings file: its folder by the XDG rules, a hand-edited text read as meant and rewritten
// keeping what the hand wrote, a bad line costing that line only, a file that is not a regular one
// neither waited on nor replaced, what is written read back, no write through another user's
// link or into another user's folder, and a write that fails leaving the old file whole.

#include "Settings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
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
    // Keeps the pointer to the name, not a copy, so the string passed in has to outlive the
    // object; the tests here pass literals. Inside the body `name` is the parameter, which hides
    // the member of the same name.
    Variable(const char* name, const char* value) : name(name) {
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            before = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable may nest: a test's local one is destroyed before the
    // fixture's, so each puts back the value it found and the environment ends as it was before
    // the test.
    ~Variable() {
        if (before)
            setenv(name, before->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    // Empty means the variable was not set at all, which differs from set to an empty string: the
    // destructor unsets in the first case and restores "" in the second.
    std::optional<std::string> before;
};

// A file that cannot be opened reads as an empty string, so comparing the result with a non-empty
// text also shows that the file is still there.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next step looks at it. An existing file is truncated; the folder has to exist
    // already, as a failure to open goes unreported.
    std::ofstream(path, std::ios::binary) << text;
}

// The names in `folder`, to see that nothing was left beside the file.
std::vector<std::string> namesIn(const fs::path& folder) {
    // Names starting with a dot are listed too, so a leftover hidden temporary file would show.
    // The iterator's order is unspecified, hence the sort before a comparison with a fixed list.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The order of the members matters: `folder` is made first because `config` takes its path, and on
// the way out the environment is restored before the folder object is destroyed. A test that
// declares its own `config` hides this one for its duration.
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
    // An absolute XDG_CONFIG_HOME is enough without HOME; an unset, empty or relative one falls
    // back to HOME, which must be absolute as well: "home/p" gives no folder rather than one
    // relative to the working directory.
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
        // The null checks are needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        Variable config("XDG_CONFIG_HOME", c.config);
        Variable home("HOME", c.home);
        EXPECT_EQ(Settings::folder(), c.folder);
    }
}

TEST(SettingsText, aHandEditedFileIsReadAsItsWriterMeantIt) {
    struct Case {
        std::string text;
        RememberedWindow window;
    };
    // In the expected windows a size of 0 means that the file gave none, so a written 0 or -5 has
    // to come out as 1 to stay distinct from it. At the other end 99999 becomes 16384, and so does
    // a number of twenty digits, which no 64-bit integer holds.
    const Case cases[] = {
        {"fullscreen = no\nwidth = 720\nheight = 800\n", {false, 720, 800}}, // as the game writes
        {"fullscreen = No\n", {false, 0, 0}},
        {"fullscreen=TRUE", {true, 0, 0}},
        {"Fullscreen = on   # the whole screen\n", {true, 0, 0}},
        {"fullscreen = 1 ; yes\n", {true, 0, 0}},
        {"fullscreen =OFF\nwidth= 1000", {false, 1000, 0}},
        {"  width   =   720  \n\theight\t=\t800\t\n", {false, 720, 800}},
        {"width = 720.0\nheight = 800.\n", {false, 720, 800}},
        {"width = 720 # wide enough\n", {false, 720, 0}}, // a missing height: the first run's
        {"width = 99999\nheight = 99999999999999999999\n", {false, 16384, 16384}},
        {"width = 0\nheight = -5\n", {false, 1, 1}}, // too small: as small as can be
        {"; mine\n# also mine\n[window]\nwidth = 720\r\nheight = 800\r\n", {false, 720, 800}},
        {"colour = blue\nfullscreen = yes\n", {true, 0, 0}}, // another version's setting
        {"width = 500\nwidth = 600\nheight = 400\n", {false, 600, 400}}, // the last one counts
        {"MARKS = Yes\n", {false, 0, 0, true}},
        {"", {false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list must stay empty for every text above: comments, section headings, unknown keys
        // and out-of-range sizes are tolerated, not counted as bad lines.
        std::vector<int> bad;
        EXPECT_EQ(SettingsText::parse(c.text, &bad), c.window);
        EXPECT_EQ(bad, std::vector<int>{});
    }
}

TEST(SettingsText, aLineThatSaysNothingSoundCostsThatLineOnly) {
    struct Case {
        std::string text;
        RememberedWindow window;
        std::vector<int> badLines;
    };
    const Case cases[] = {
        {"fullscreen = maybe\nwidth = 720\nheight = 800\n", {false, 720, 800}, {1}},
        {"fullscreen = yes\nwidth = abc\nheight = 800\n", {true, 0, 800}, {2}},
        {"marks = maybe\nfullscreen = yes\n", {true, 0, 0, false}, {1}},
        {"fullscreen\nwidth = 3 60\n= yes\nheight = 4e2\nwidth = 500\nheight =\n",
         {false, 500, 0},
         {1, 2, 3, 4, 6}},
        {"width = 700\nwidth = 7O0\nheight = 400\n", {false, 700, 400}, {2}}, // the sound one
        {std::string("fullscreen = yes\n\x01\x02\xff\n\0", 22), {true, 0, 0}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> bad;
        EXPECT_EQ(SettingsText::parse(c.text, &bad), c.window);
        EXPECT_EQ(bad, c.badLines);
    }
}

TEST(SettingsText, aChangeRewritesTheValuesAloneKeepingEveryOtherLineInItsPlace) {
    struct Case {
        std::string text;
        RememberedWindow window;
        std::string rewritten;
    };
    // Where a key occurs twice the last sound line is the one changed, as it is the one that
    // counts on reading: 500 stays and 600 becomes 700. A bad or empty value is replaced on its
    // own line, keeping the comment behind it, and a key that is missing is added at the end,
    // after a line break if the text lacked one. Carriage returns survive, and sizes are cut to
    // 16384 before they are written.
    const Case cases[] = {
        {"# mine\nfullscreen = No   # never\n\nwidth = 720 ; wide\nheight = 800\n[x]\ncolour = "
         "blue\n",
         {true, 1000, 800},
         "# mine\nfullscreen = yes   # never\n\nwidth = 1000 ; wide\nheight = 800\n[x]\ncolour = "
         "blue\n"},
        // What already says the same in other words is left as it is.
        {"fullscreen = On\nwidth=720.0\nheight = 800",
         {true, 720, 800},
         "fullscreen = On\nwidth=720.0\nheight = 800"},
        {"# only a comment",
         {false, 720, 800},
         "# only a comment\nwidth = 720\nheight = 800\n"}, // what is left out says "no"
        {"width = abc # mine\nheight = 800\n",
         {false, 720, 800},
         "width = 720 # mine\nheight = 800\n"},
        {"width = 720\nheight = 800\n",
         {true, 720, 800, true},
         "width = 720\nheight = 800\nfullscreen = yes\nmarks = yes\n"},
        {"marks = maybe ; not sure\n",
         {false, 720, 800, true},
         "marks = yes ; not sure\nwidth = 720\nheight = 800\n"},
        {"fullscreen = no\nwidth = 500\nwidth = 600\nheight = 400\n",
         {false, 700, 400},
         "fullscreen = no\nwidth = 500\nwidth = 700\nheight = 400\n"},
        {"fullscreen = no\nheight =\nwidth = 720\n",
         {false, 720, 800},
         "fullscreen = no\nheight = 800\nwidth = 720\n"},
        {"fullscreen = no\r\nwidth = 720\r\nheight = 800\r\n",
         {false, 900, 800},
         "fullscreen = no\r\nwidth = 900\r\nheight = 800\r\n"},
        {"fullscreen = no\n",
         {false, 20000, 32767},
         "fullscreen = no\nwidth = 16384\nheight = 16384\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The rewritten text is checked twice: byte for byte, then by reading it back. The second
        // comparison goes through storable() because the window asked for may be larger than the
        // file can hold: 20000 by 32767 reads back as 16384 by 16384.
        const std::string rewritten = SettingsText::updated(c.text, c.window);
        EXPECT_EQ(rewritten, c.rewritten);
        std::vector<int> bad;
        EXPECT_EQ(SettingsText::parse(rewritten, &bad), SettingsText::storable(c.window));
        EXPECT_EQ(bad, std::vector<int>{});
    }
    // Unlike updated(), which leaves out a switch that is off and has no line yet, format() writes
    // it as "no". The search below includes both line breaks so that it matches a whole line and
    // not part of a comment.
    const std::string fresh = SettingsText::format({true, 720, 800});
    EXPECT_EQ(fresh.find("# "), 0u) << "a new file says what it is";
    EXPECT_EQ(SettingsText::parse(fresh), (RememberedWindow{true, 720, 800}));
    EXPECT_NE(fresh.find("\nmarks = no\n"), std::string::npos) << "every key, for a hand to find";
}

// The fixture makes only the outer folder, so here the morvane folder is missing as well as the
// file, and neither may cause a message.
TEST_F(SettingsFile, aMissingFileGivesTheDefaultsSilently) {
    std::ostringstream err;
    Settings settings;
    EXPECT_EQ(settings.read(err), RememberedWindow{});
    EXPECT_EQ(err.str(), "");
}

TEST_F(SettingsFile, badLinesCostOneLineForTheFileAndAreKeptWhenItIsRewritten) {
    struct Case {
        std::string text;
        const char* said; // what the line says of the lines
    };
    const Case cases[] = {
        {"fullscreen = maybe\nwidth = 720\nheight = 800\n", "line 1 of the settings in"},
        {"width = -\nwidth = 720\nheight = 800\nfull screen\n", "lines 1, 4 of the settings in"},
    };
    fs::create_directories(file().parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(file(), c.text);
        std::ostringstream err;
        Settings settings;
        EXPECT_EQ(settings.read(err), (RememberedWindow{false, 720, 800}));
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // rfind with position 0 tests whether the text starts with the prefix, without searching
        // the rest.
        EXPECT_EQ(said.rfind(std::string("morvane: ") + c.said, 0), 0u) << said;
        EXPECT_NE(said.find(file().string()), std::string::npos) << said;
        // What it says already is not written again; a change keeps the bad lines as they were.
        EXPECT_TRUE(settings.write({false, 720, 800}, err));
        EXPECT_EQ(readText(file()), c.text);
        EXPECT_TRUE(settings.write({false, 900, 800}, err));
        EXPECT_EQ(readText(file()), SettingsText::updated(c.text, {false, 900, 800}));
        // The stream has been collecting since the read, so equality with the earlier text shows
        // that neither write added a message.
        EXPECT_EQ(err.str(), said);
    }
}

TEST_F(SettingsFile, whatTheGameWritesItReadsBackWithoutAWord) {
    // Each size lies beyond 16384 in at least one direction. The file is not removed between
    // rounds, so the first window creates it and the later ones update what the round before left.
    const RememberedWindow windows[] = {
        {false, 20000, 20000}, {false, 32767, 1}, {true, 16385, 400}};
    for (const RememberedWindow& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        std::ostringstream err;
        Settings first;
        first.read(err);
        ASSERT_TRUE(first.write(window, err));
        const std::string text = readText(file());
        EXPECT_NE(text.find("width = " + std::to_string(std::min(window.width, 16384)) + "\n"),
                  std::string::npos)
            << text;
        Settings next;
        EXPECT_EQ(next.read(err), SettingsText::storable(window));
        // The window is passed uncut again: 20000 has to count as equal to the stored 16384, or
        // each save would see a change that is not there.
        EXPECT_TRUE(next.write(window, err));
        EXPECT_EQ(readText(file()), text) << "nothing new to say";
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(SettingsFile, aFileThatIsNotARegularOneIsNeitherWaitedOnNorReplacedAndCostsOneLine) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    // The target of the link lies outside the morvane folder, so clearing that folder between
    // cases does not remove it.
    const fs::path fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The 70000 bytes form one long comment line, which would be sound if it were read; it is the
    // length alone that makes this file unreadable.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at) { mkfifo(at.c_str(), 0644); }, "not a regular file"},
        {"a link to a FIFO", [&](const fs::path& at) { fs::create_symlink(fifo, at); },
         "not a regular file"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "not a regular file"},
        {"far too long", [](const fs::path& at) { writeText(at, std::string(70000, '#')); },
         "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file().parent_path());
        fs::create_directories(file().parent_path());
        c.make(file());
        // symlink_status looks at the link itself. With status the link to a FIFO would be seen as
        // a FIFO, and a replaced link could not be told from its target.
        const fs::file_status before = fs::symlink_status(file());
        // In a child, so that a read that waits on the FIFO ends the case instead of the tests.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // If opening the FIFO blocks, SIGALRM kills the child after five seconds. It then did
            // not exit by itself, which is what WIFEXITED tells the parent.
            alarm(5);
            std::ostringstream err;
            Settings settings;
            const bool defaults = settings.read(err) == RememberedWindow{};
            // The write goes to the same stream as the read, so the count of one newline below
            // covers both: a refused write may not repeat the complaint.
            const bool left = !settings.write({true, 1000, 1000}, err);
            const std::string said = err.str();
            const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1 &&
                                 said.find(c.said) != std::string::npos &&
                                 said.find(file().string()) != std::string::npos;
            // _exit ends the child at once, without the test program's exit handlers, without
            // flushing output buffers copied from the parent and without destroying the fixture,
            // whose folder the parent still needs. The exit code carries the result, since a
            // failed expectation in the child would not be recorded in the parent.
            _exit(defaults && left && oneLine ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "it waited on the file";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
            << "the defaults, one line naming the file, and nothing written";
        EXPECT_EQ(fs::symlink_status(file()).type(), before.type()) << "left as it was";
    }
}

TEST_F(SettingsFile, aWriteMakesTheFoldersAndReplacesTheFileWhole) {
    // Neither "new" nor "config" exists yet, so the write has to make three folders, the morvane
    // one included. This local variable hides the fixture's.
    Variable config("XDG_CONFIG_HOME", (folder.path() / "new" / "config").c_str());
    const fs::path written = folder.path() / "new" / "config" / "morvane" / "settings";
    std::ostringstream err;
    Settings settings;
    settings.read(err);
    ASSERT_TRUE(settings.write({true, 720, 800}, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readText(written), SettingsText::format({true, 720, 800}));
    // The folders the game made are the player's own.
    EXPECT_EQ(fs::status(written.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    // A new Settings object is used so that the values come from the file and not from what the
    // writing object remembers.
    EXPECT_EQ(Settings().read(err), (RememberedWindow{true, 720, 800}));

    struct stat info;
    ASSERT_EQ(stat(written.c_str(), &info), 0);
    const ino_t before = info.st_ino;
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ASSERT_TRUE(settings.write({false, 1000, 900}, err));
    ASSERT_EQ(stat(written.c_str(), &info), 0);
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number; an unchanged number would mean that the old file was overwritten in place.
    EXPECT_NE(info.st_ino, before) << "a new file renamed over the old, not the old rewritten";
    EXPECT_EQ(Settings().read(err), (RememberedWindow{false, 1000, 900}));
    EXPECT_EQ(namesIn(written.parent_path()), std::vector<std::string>{"settings"});
    EXPECT_EQ(err.str(), "");
}

TEST_F(SettingsFile, aWriteCutShortLeavesTheOldFileAsItWasAndNothingBeside) {
    fs::create_directories(file().parent_path());
    const std::string old = SettingsText::format({false, 720, 800});
    writeText(file(), old);
    // In a child: a file size limit of a few bytes cuts the write short, as a full disk would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        std::ostringstream err;
        Settings settings;
        settings.read(err);
        // The limit is set after the read and only in the child. Eight bytes let a write begin but
        // not finish, so a partly written file exists that has to be cleaned up and must not take
        // the old one's place.
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = settings.write({true, 1000, 1000}, err);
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

namespace {

// Used as the group id as well as the user id.
const uid_t nobody = 65534;

// Runs `body` in a child as the user nobody; its exit code, -1 when the child could not become
// nobody.
int asNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The order is needed: once setuid has given up root, the process may no longer change its
        // groups. Dropping the supplementary groups keeps root's group rights from deciding the
        // outcome.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(255);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 255 is reserved for a failed change of user, so a body must not return it. A child ended by
    // a signal gives -1 too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Writes `window` and sees the one line saying why not, with `why` in it; 0 when so.
int refusedWithOneLine(const std::string& why) {
    // One stream takes the messages of both the read and the write, so a complaint from each would
    // make two lines and fail the check.
    std::ostringstream err;
    Settings settings;
    settings.read(err);
    const bool written = settings.write({true, 1000, 1000}, err);
    const std::string said = err.str();
    if (written || std::count(said.begin(), said.end(), '\n') != 1 ||
        said.find(why) == std::string::npos) {
        // Printed directly because this also runs in a forked child, where the parent sees no more
        // than the exit code.
        std::fprintf(stderr, "%s", said.c_str());
        return 1;
    }
    return 0;
}

} // namespace

TEST_F(SettingsFile, theGameNeverWritesThroughAnotherUsersLinkNorInAnotherUsersFolder) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to play both the player and the one who planted the link";
    // A folder only root may enter, as /etc or /root is; the game running as root must not be
    // led into it by what another user made.
    const fs::path rootOnly = folder.file("root-only");
    fs::create_directory(rootOnly);
    fs::permissions(rootOnly, fs::perms::owner_all);
    const fs::path home = folder.file("home");
    fs::create_directory(home);
    ASSERT_EQ(chown(home.c_str(), nobody, nobody), 0);
    // lchown gives the link itself to nobody; chown would follow it and change the owner of the
    // target, which has to stay root's for these cases.
    const auto plant = [](const fs::path& link, const fs::path& target) {
        fs::create_symlink(target, link);
        return lchown(link.c_str(), nobody, nobody) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool()> plant; // false when the case cannot be set up
        const char* config;          // XDG_CONFIG_HOME, or nullptr for HOME's .config
        const char* why;
    };
    // Kept in a variable of its own because a case stores the pointer from c_str(), which has to
    // stay valid throughout the loop.
    const std::string homeConfig = (home / ".config").string();
    // The first two cases leave XDG_CONFIG_HOME unset, so the path runs through HOME and meets a
    // link at a different level in each. The third has no link at all: there the owner of the
    // folder is the reason for the refusal.
    const Case cases[] = {
        {"~/.config a link to a root-only folder",
         [&] { return plant(home / ".config", rootOnly); }, nullptr, "link"},
        {"~/.config/morvane a link to a root-only folder",
         [&] {
             fs::create_directory(home / ".config");
             return chown(homeConfig.c_str(), nobody, nobody) == 0 &&
                    plant(home / ".config" / "morvane", rootOnly);
         },
         nullptr, "link"},
        {"the user's own config folder, exported to root",
         [&] {
             fs::create_directory(home / ".config");
             return chown(homeConfig.c_str(), nobody, nobody) == 0;
         },
         homeConfig.c_str(), "belongs to another user"},
    };
    Variable homeVariable("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing .config takes away a link but not what it points to, so the root-only folder
        // lasts through all the cases and anything made in it would still be found.
        fs::remove_all(home / ".config");
        ASSERT_TRUE(c.plant());
        Variable config("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(refusedWithOneLine(c.why), 0);
        EXPECT_TRUE(fs::is_empty(rootOnly)) << "nothing made in the root-only folder";
        EXPECT_FALSE(fs::exists(home / ".config" / "morvane" / "settings"));
    }

    // The player's own link is followed; a folder of root's is not nobody's to write in.
    fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
    // Link and target both belong to nobody, who is also the one running here, so the link is to
    // be followed. The search permission just added to the outer folder lets that user reach it.
    const fs::path own = home / "own";
    fs::create_directory(own);
    ASSERT_EQ(chown(own.c_str(), nobody, nobody), 0);
    fs::remove_all(home / ".config");
    ASSERT_TRUE(plant(home / ".config", own));
    Variable config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(asNobody([] {
                  std::ostringstream err;
                  Settings settings;
                  settings.read(err);
                  return settings.write({true, 1000, 1000}, err) && err.str().empty() ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(fs::exists(own / "morvane" / "settings"));
    Variable rootsConfig("XDG_CONFIG_HOME", rootOnly.c_str());
    // Others may now pass through the folder, though not list it or write in it. Without this the
    // lookup itself could fail for nobody, and the message would not be the one about the owner.
    fs::permissions(rootOnly, fs::perms::owner_all | fs::perms::others_exec);
    EXPECT_EQ(asNobody([] { return refusedWithOneLine("belongs to another user"); }), 0);
}

TEST_F(SettingsFile, aFolderThatCannotBeWrittenGivesOneLine) {
    // Root writes anywhere: the write is tried as the unprivileged user nobody, in a child.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become the unprivileged user nobody";
    fs::create_directories(file().parent_path());
    const std::string old = SettingsText::format({false, 720, 800});
    writeText(file(), old);
    // Nobody has to own the folder, or the write would be refused for its owner before the missing
    // write permission came into play.
    ASSERT_EQ(chown(file().parent_path().c_str(), nobody, nobody), 0);
    fs::permissions(file().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    // Two attempts are made: the helper checks that there is exactly one line but keeps the text
    // to itself, so a second one collects the message again to look for the file's path.
    const int status = asNobody([&] {
        const int refused = refusedWithOneLine("cannot save the settings");
        std::ostringstream err;
        Settings settings;
        settings.read(err);
        settings.write({true, 1000, 1000}, err);
        return refused == 0 && err.str().find(file().string()) != std::string::npos ? 0 : 1;
    });
    if (status == -1)
        GTEST_SKIP() << "cannot become nobody here";
    EXPECT_EQ(status, 0) << "the write should fail with one line naming the file";
    EXPECT_EQ(readText(file()), old);
}

TEST_F(SettingsFile, aPathFromTheEnvironmentIsShownWithItsControlBytesEscaped) {
    // The folder name holds an escape byte and a line break, either of which would disturb a
    // terminal or split a message if printed as it is.
    const fs::path odd = folder.path() / "a\x1b[31m\nb";
    Variable config("XDG_CONFIG_HOME", odd.c_str());
    fs::create_directories(odd / "morvane");
    writeText(odd / "morvane" / "settings", "fullscreen = maybe\n");
    std::ostringstream err;
    Settings settings;
    settings.read(err);
    // The read has already complained about the bad line. Replacing the folder by a plain file now
    // makes the write fail too, so that both kinds of message show the path.
    fs::remove_all(odd / "morvane");
    writeText(odd / "morvane", "a file where the folder should be");
    settings.write({true, 1000, 1000}, err);
    const std::string said = err.str();
    // One newline for each message; an unescaped one in the path would raise the count.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    // Each control byte becomes a backslash, an x and two upper-case hex digits: the line break
    // turns into \x0A, and the b after it is the folder name's own last letter.
    const std::string escaped = folder.path().string() + "/a\\x1B[31m\\x0Ab/morvane/settings";
    const std::size_t first = said.find(escaped);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_NE(said.find(escaped, first + 1), std::string::npos) << "in both lines: " << said;
}
