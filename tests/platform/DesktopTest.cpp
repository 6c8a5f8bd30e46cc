/*
 * Checks what openDocument does with the xdg-open it finds on PATH: the argument it passes, what
 * the opener inherits, and that the call neither waits for the opener nor leaves a zombie. The
 * opener is not a child the tests can wait for, so it reports through a file: the fixture writes a
 * script as xdg-open, a test calls openDocument, waits for the report and compares its lines. The
 * fixture changes the working folder and PATH of the whole process for each test and puts both
 * back afterwards.
 */
#include "Desktop.h"
#include "RendererThreads.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives up after five seconds. A file that exists is also complete, because the script writes it
// under another name and renames it.
bool waitForFile(const std::string& path) {
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!exists(path)) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// With WNOHANG, waitpid gives 0 for a running child and a pid for an ended one, so only ECHILD
// means there is none. Asking reaps an ended child.
bool hasNoChildren() {
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// How many processes have this one as their parent, ended ones (zombies) included.
int childrenOfThisProcess() {
    int children = 0;
    DIR* processes = opendir("/proc");
    while (const dirent* entry = processes ? readdir(processes) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Skips entries that are not processes and processes that ended since the listing. The
        // entry "." leads to /proc/stat, whose first line has no parenthesis.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        // "pid (name) state parent ...", the name in parentheses holding anything.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        // For "812 (sh) Z 640 ..." the text left is " Z 640 ...", so the state is "Z" and the
        // parent 640.
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == getpid())
            ++children;
    }
    if (processes)
        closedir(processes);
    return children;
}

// Runs each test in a fresh working folder with a stand-in xdg-open first on PATH. The stand-in
// writes its arguments, one per line, then what its stdin is, whether descriptor 50 is open and
// the software renderer's thread count it was given.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = folder.path().string();
        bin = root + "/bin";
        work = root + "/work";
        out = root + "/opened";
        ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
        char* cwd = getcwd(nullptr, 0);
        savedCwd = cwd;
        std::free(cwd);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ASSERT_EQ(chdir(work.c_str()), 0);
        // The script's folder is the whole PATH, so no real xdg-open can be found and the script
        // must call its tools by full path.
        setenv("PATH", bin.c_str(), 1);
    }

    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        ASSERT_EQ(chdir(savedCwd.c_str()), 0);
    }

    // The commands in `afterwards` run once the report is in place, so a test can read it while
    // the opener is still running.
    void writeOpener(const std::string& afterwards = "") {
        std::string script = bin + "/xdg-open";
        std::ofstream stub(script);
        // $$ stays the script's own pid inside $(...), so readlink looks at the opener's stdin.
        // ${LP_NUM_THREADS-unset} prints "unset" only for a missing variable; an empty one prints
        // as empty.
        stub << "#!/bin/sh\n"
             << "{ printf '%s\\n' \"$@\"\n"
             << "  printf 'stdin=%s\\n' \"$(/usr/bin/readlink /proc/$$/fd/0)\"\n"
             << "  if [ -e /proc/$$/fd/50 ]; then echo fd50=open; else echo fd50=closed; fi\n"
             << "  echo threads=${LP_NUM_THREADS-unset}\n"
             << "} > '" << out << ".part'\n"
             << "/bin/mv '" << out << ".part' '" << out << "'\n"
             << afterwards << "\n";
        stub.close();
        chmod(script.c_str(), 0700);
    }

    TempFolder folder{"morvane-desktop"};
    std::string root, bin, work, out, savedCwd, savedPath;
};

TEST_F(DesktopTest, HandsTheAbsolutePathUnchangedAsOneArgument) {
    writeOpener();
    // A shell that interpreted this name would create the hacked files in the working folder. The
    // leading "-x" would read as an option if the path were not made absolute.
    const std::string hostile = "-x my 'file' \"q\"; /usr/bin/touch hacked1 $(/usr/bin/touch "
                                "hacked2) `/usr/bin/touch hacked3` | &.htm";
    const struct {
        std::string name, expected;
    } cases[] = {
        {"Readme.htm", work + "/Readme.htm"},
        {hostile, work + "/" + hostile},
        {"/srv/help/Read me.htm", "/srv/help/Read me.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, waitForFile would return at once with the previous case's report.
        unlink(out.c_str());
        openDocument(c.name);
        ASSERT_TRUE(waitForFile(out));
        std::string lines = readFile(out);
        // A second argument would add a line before "stdin=" and fail the comparison.
        EXPECT_EQ(lines.substr(0, lines.find("stdin=")), c.expected + "\n");
    }
    for (const char* ran : {"hacked1", "hacked2", "hacked3"})
        EXPECT_FALSE(exists(work + "/" + ran)) << ran;
}

TEST_F(DesktopTest, OpenerGetsNeitherTheGameStdinNorItsDescriptors) {
    writeOpener();
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    int savedStdin = dup(STDIN_FILENO);
    dup2(keys[0], STDIN_FILENO);
    int window = open("/dev/zero", O_RDONLY);
    // dup2 leaves close-on-exec off on 50, so an opener would inherit it unless it is closed on
    // the way.
    ASSERT_EQ(dup2(window, 50), 50);

    openDocument("Readme.htm");

    // Restored before the assertions, so that a failing one cannot leave the test process reading
    // from the pipe.
    dup2(savedStdin, STDIN_FILENO);
    for (int fd : {savedStdin, keys[0], keys[1], window, 50})
        close(fd);
    ASSERT_TRUE(waitForFile(out));
    std::string lines = readFile(out);
    EXPECT_NE(lines.find("stdin=/dev/null\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("fd50=closed\n"), std::string::npos) << lines;
}

TEST_F(DesktopTest, TheGameDrawsWithoutRendererThreadsButTheOpenerGetsThePlayersSetting) {
    writeOpener();
    const char* before = std::getenv(rendererThreadsVariable);
    // Copied because the setenv calls below may invalidate the pointer from getenv; `before` then
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    const struct {
        const char* players; // null: the player did not set it
        const char *game, *opener;
    } cases[] = {
        {nullptr, "0", "unset"},
        {"3", "3", "3"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players ? c.players : "not set");
        if (c.players)
            setenv(rendererThreadsVariable, c.players, 1);
        else
            unsetenv(rendererThreadsVariable);
        spareRendererThreads();
        const char* game = std::getenv(rendererThreadsVariable);
        EXPECT_STREQ(game ? game : "unset", c.game);
        unlink(out.c_str());
        openDocument("Readme.htm");
        ASSERT_TRUE(waitForFile(out));
        EXPECT_NE(readFile(out).find(std::string("threads=") + c.opener + "\n"), std::string::npos)
            << readFile(out);
    }
    if (before)
        setenv(rendererThreadsVariable, saved.c_str(), 1);
    else
        unsetenv(rendererThreadsVariable);
}

TEST_F(DesktopTest, ReturnsBeforeASlowOpenerEndsAndLeavesNoZombie) {
    writeOpener("exec /bin/sleep 5 >/dev/null 2>&1");
    auto start = Clock::now();
    openDocument("Readme.htm");
    auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    // The opener is still sleeping here, so it must not be a child of this process, and any
    // process in between must already have been reaped.
    EXPECT_TRUE(hasNoChildren());
    EXPECT_TRUE(waitForFile(out)) << "the opener was started";
}

TEST_F(DesktopTest, AnOpenerThatBecomesTheGamesChildIsReapedWhenItEnds) {
    // As the first process of a container, or a subreaper, the game is where the opener goes
    // once the short-lived child between them has ended; the opener ends a moment later.
    writeOpener("/bin/sleep 0.3");
    // A process of its own keeps the subreaper setting and the child count apart from the test
    // runner.
    const pid_t game = fork();
    if (game == 0) {
        if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
            _exit(3);
        openDocument("Readme.htm");
        if (!waitForFile(out))
            _exit(4);
        for (auto deadline = Clock::now() + std::chrono::seconds(3); Clock::now() < deadline;) {
            // Counted through /proc because hasNoChildren would itself reap the zombie this test
            // looks for.
            if (childrenOfThisProcess() == 0)
                _exit(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _exit(1); // still there, a zombie
    }
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot be a subreaper here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the ended opener was left a zombie";
}

TEST_F(DesktopTest, MissingOpenerIsIgnored) {
    // No script was written, so PATH holds an empty folder and there is no xdg-open to start.
    openDocument("Readme.htm");
    EXPECT_TRUE(hasNoChildren());
}

} // namespace
