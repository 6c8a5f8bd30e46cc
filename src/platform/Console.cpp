#include "Console.h"
#include "SessionSignals.h"
#include "Translate.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Sets the terminal's mode, retrying when a signal interrupts the call.
bool setMode(const termios& mode) {
    while (tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Reads one byte from stdin; gives up on end of input, an error, or a session signal (which the
// game holds blocked, so that it would otherwise wait unseen).
void readOneByte() {
    const sigset_t set = sessionSignals();
    const int signals = signalfd(-1, &set, SFD_CLOEXEC);
    pollfd waiting[] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
    while (poll(waiting, signals >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) {
    }
    if (signals >= 0)
        close(signals);
    if (waiting[0].revents == 0)
        return;
    char key;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
}

// Whether the game owns the terminal: a background job that changed the terminal's mode would be
// stopped until brought to the foreground.
bool inForeground() {
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground != -1 && foreground == getpgrp();
}

} // namespace

void pauseConsole() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || !inForeground())
        return;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    // One key, not a line, and the key is not echoed. The mode is set before the prompt shows,
    // so a key pressed the moment it appears is already read this way.
    termios oneKey = saved;
    oneKey.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    oneKey.c_cc[VMIN] = 1;
    oneKey.c_cc[VTIME] = 0;
    // The wait below takes the signals itself: one that ended the program at once would leave
    // the terminal in the mode set here.
    stopWatchingSessionSignals();
    if (!setMode(oneKey))
        return;
    std::fputs(_("Press any key to continue . . ."), stdout);
    std::fflush(stdout);
    readOneByte();
    // A key may send several bytes (an arrow sends three); what is left of it is not the shell's.
    tcflush(STDIN_FILENO, TCIFLUSH);
    setMode(saved);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}
