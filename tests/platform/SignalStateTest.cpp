// The session's signals at the edges of the program: the help page's opener must start with them
// neither blocked nor ignored, whatever the game holds; and when their watcher cannot start, they
// must still end the program instead of waiting blocked for ever; from the process's first step
// they end it, before the game listens to them; and a watcher that goes leaves none of its
// descriptors open.

#include "Desktop.h"
#include "Process.h"
#include "SessionSignals.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const uid_t nobody = 65534;

// The mask of a "SigBlk:" or "SigIgn:" line of a report, as a number.
unsigned long long maskIn(const std::string& report, const std::string& name) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    return ~0ull;
}

bool inMask(unsigned long long mask, int signal) {
    return (mask >> (signal - 1)) & 1;
}

// Runs `body` in a child process; how the child ended: its exit code, or 128 + the signal that
// ended it; -1 when it did not end within five seconds.
int endingOf(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? -1 : 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

TEST(SignalState, theOpenerStartsWithTheSessionsSignalsNeitherBlockedNorIgnored) {
    TempFolder folder("morvane-signals");
    fs::create_directory(folder.file("bin"));
    fs::create_symlink(MASK_REPORTER, folder.file("bin/xdg-open"));
    const std::string report = folder.file("mask").string();
    const int ended = endingOf([&] {
        setenv("PATH", folder.file("bin").c_str(), 1);
        setenv("MORVANE_MASK_REPORT", report.c_str(), 1);
        // As the game holds them, and ignored too, as a parent may have left them.
        blockSessionSignals();
        std::signal(SIGHUP, SIG_IGN);
        openDocument("Readme.htm");
        while (!fs::exists(report))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    ASSERT_EQ(ended, 0) << "no report from the opener";
    std::ifstream in(report);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGCONT}) {
        EXPECT_FALSE(inMask(maskIn(lines, "SigBlk"), signal)) << "blocked: " << signal << lines;
        EXPECT_FALSE(inMask(maskIn(lines, "SigIgn"), signal)) << "ignored: " << signal << lines;
    }
}

TEST(SignalState, aSessionSignalStillEndsTheProgramWhenItsWatcherCannotStart) {
    struct Case {
        const char* name;
        std::function<bool()> starve; // false when the case cannot be set up here
    };
    const Case cases[] = {
        {"no descriptor left",
         [] {
             const rlimit few{16, 16};
             if (setrlimit(RLIMIT_NOFILE, &few) != 0)
                 return false;
             while (open("/dev/null", O_RDONLY) >= 0) {
             }
             return true;
         }},
        {"no thread to be had",
         [] {
             // Root is not held by the limit on processes, so the case runs as nobody.
             if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
                 return false;
             const rlimit none{0, 0};
             return setrlimit(RLIMIT_NPROC, &none) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int ended = endingOf([&] {
            blockSessionSignals();
            if (!c.starve())
                _exit(3);
            watchSessionSignals([] { _exit(4); });
            kill(getpid(), SIGTERM);
            // Blocked and not watched, it would wait here for ever.
            pause();
        });
        if (ended == 3)
            continue; // cannot be set up here
        EXPECT_EQ(ended, 128 + SIGTERM);
    }
}

TEST(SignalState, fromTheProcesssFirstStepASessionSignalEndsItWhateverItWaitsOn) {
    // Before the game listens, the program may wait on a file or a display that never answers.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const int ended = endingOf([signal] {
            prepareProcess();
            kill(getpid(), signal);
            pause();
        });
        EXPECT_EQ(ended, 0) << "-1: it waited with the signal blocked";
    }
}

TEST(SignalState, aSignalThatWouldEndTheProgramAtOnceWaitsForTheWriteHeldAgainstIt) {
    // The child holds the end off, is signalled, and only then finishes its "write": it must
    // still get to say so before the signal ends it.
    int finished[2];
    ASSERT_EQ(pipe(finished), 0);
    const int ended = endingOf([&finished] {
        close(finished[0]);
        prepareProcess();
        {
            const std::unique_lock<std::mutex> writing = holdSessionEnd();
            kill(getpid(), SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (write(finished[1], "w", 1) != 1)
                _exit(5);
        }
        pause();
    });
    close(finished[1]);
    char said = 0;
    const ssize_t got = read(finished[0], &said, 1);
    close(finished[0]);
    EXPECT_EQ(ended, 0) << "-1: the signal did not end it once the write was done";
    EXPECT_EQ(got, 1) << "the signal ended the program in the middle of the write";
}

namespace {

// The numbers of the descriptors open now.
std::vector<int> openDescriptors() {
    std::vector<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        open.push_back(std::stoi(entry.path().filename().string()));
    std::sort(open.begin(), open.end());
    return open;
}

} // namespace

TEST(SignalState, eachWatcherLeavesNoDescriptorBehindWhenTheNextTakesOverOrItStops) {
    const std::vector<int> before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        // As a run does: the start-up's watcher, the game's in its place, then none.
        endAtOnceOnSessionSignals();
        watchSessionSignals([] {}, [] {});
        stopWatchingSessionSignals();
    }
    EXPECT_EQ(openDescriptors(), before);
}
