#include "Console.h"
#include "SessionSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
const std::string prompt = "Press any key to continue . . .";

// Waits up to `seconds` for the child to end; kills it if it does not. Returns its exit status.
int finish(pid_t child, int seconds) {
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads what is there, waiting at most `milliseconds` for each piece; stops at end or error.
std::string drain(int fd, int milliseconds) {
    std::string text;
    pollfd ready = {fd, POLLIN, 0};
    char buffer[256];
    while (poll(&ready, 1, milliseconds) > 0) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// Waits until the prompt has been shown on the terminal's other side; what was shown.
std::string awaitPrompt(int master) {
    std::string shown;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (shown.find(prompt) == std::string::npos && Clock::now() < deadline)
        shown += drain(master, 100);
    return shown;
}

// Runs `body` in a child process that leads a session on a new pseudo-terminal, which is its
// stdin, stdout and stderr; the child's exit status is what `body` returns. `master` is the
// terminal's other side.
pid_t onATerminal(int& master, const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0)
        _exit(body());
    return child;
}

// The final key press, and whether it left the terminal's mode as it found it: 0 when it did.
int pauseAndCompareModes() {
    termios before, after;
    tcgetattr(STDIN_FILENO, &before);
    pauseConsole();
    tcgetattr(STDIN_FILENO, &after);
    return sameMode(before, after) ? 0 : 3;
}

TEST(ConsoleTest, WithoutTwoTerminalsReturnsAtOnceAndPrintsNothing) {
    const struct {
        const char* what;
        bool stdinIsTerminal, stdoutIsTerminal;
    } cases[] = {
        {"stdin /dev/null, stdout a pipe", false, false},
        {"stdin a terminal, stdout a pipe", true, false},
        {"stdin /dev/null, stdout a terminal", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int master, slave;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int devNull = open("/dev/null", O_RDWR);
            dup2(c.stdinIsTerminal ? slave : devNull, STDIN_FILENO);
            dup2(c.stdoutIsTerminal ? slave : output[1], STDOUT_FILENO);
            pauseConsole();
            std::fflush(stdout);
            _exit(0);
        }
        close(slave);
        close(output[1]);
        EXPECT_EQ(finish(child, 2), 0) << "returned at once";
        EXPECT_EQ(drain(output[0], 0), "");
        EXPECT_EQ(drain(master, 0), "");
        close(output[0]);
        close(master);
    }
}

TEST(ConsoleTest, OnATerminalWaitsForOneUnechoedKeyAndRestoresTheMode) {
    int master;
    pid_t child = onATerminal(master, pauseAndCompareModes);
    ASSERT_GE(child, 0);

    ASSERT_EQ(awaitPrompt(master), prompt);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "still waiting for a key";

    ASSERT_EQ(write(master, "x", 1), 1);
    EXPECT_EQ(finish(child, 5), 0) << "one key without Enter ends it and the mode is restored";
    EXPECT_EQ(drain(master, 100), "\r\n") << "the key is not echoed";
    close(master);
}

TEST(ConsoleTest, AKeyOfSeveralBytesLeavesNothingForTheShell) {
    int master;
    pid_t child = onATerminal(master, [] {
        pauseConsole();
        // What a shell reading the terminal next would get, without waiting for a line.
        termios mode;
        tcgetattr(STDIN_FILENO, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        mode.c_cc[VMIN] = 0;
        mode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        char left[16];
        const ssize_t got = read(STDIN_FILENO, left, sizeof left);
        return got > 0 ? static_cast<int>(got) : 0;
    });
    ASSERT_GE(child, 0);
    ASSERT_EQ(awaitPrompt(master), prompt);
    // The up arrow, as a terminal sends it: escape, '[', 'A' in one write.
    ASSERT_EQ(write(master, "\x1b[A", 3), 3);
    EXPECT_EQ(finish(child, 5), 0) << "bytes of the key left unread";
    close(master);
}

TEST(ConsoleTest, ASessionSignalEndsTheWaitAndRestoresTheMode) {
    int master;
    pid_t child = onATerminal(master, [] {
        // As the game holds them once it runs: blocked, so that they would otherwise wait unseen.
        blockSessionSignals();
        return pauseAndCompareModes();
    });
    ASSERT_GE(child, 0);
    ASSERT_EQ(awaitPrompt(master), prompt);
    ASSERT_EQ(kill(child, SIGTERM), 0);
    EXPECT_EQ(finish(child, 5), 0) << "ended by the signal, with the mode restored";
    close(master);
}

TEST(ConsoleTest, AsABackgroundJobReturnsAtOnceWithoutAPrompt) {
    int master;
    pid_t child = onATerminal(master, [] {
        // The terminal's session leader starts the game as a job of its own, in the background,
        // as a shell does for "morvane &".
        pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            pauseConsole();
            _exit(0);
        }
        setpgid(job, job);
        int status = 0;
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            kill(job, SIGKILL);
            return 3;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 4;
    });
    ASSERT_GE(child, 0);
    EXPECT_EQ(finish(child, 5), 0) << "3: the job was stopped by the terminal";
    EXPECT_EQ(drain(master, 100), "") << "no prompt for a background job";
    close(master);
}

} // namespace
