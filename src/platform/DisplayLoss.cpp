#include "DisplayLoss.h"

#include <X11/Xlib.h>
#include <atomic>
#include <unistd.h>

namespace {

std::atomic<void (*)()> lastWordsBeforeExit{nullptr};

// Says what ended the game, after the last words, and leaves at once. Xlib's own handlers call
// exit(), whose shutdown of the library then waits for ever on a lock the failing call holds, or
// ends in std::terminate for a thread still running: nothing of the process's shutdown may run.
template <std::size_t length> [[noreturn]] void leave(const char (&message)[length]) {
    if (void (*lastWords)() = lastWordsBeforeExit)
        lastWords();
    if (write(STDERR_FILENO, message, length - 1) < 0) {
        // Nobody to tell; the status says it.
    }
    _exit(1);
}

int onConnectionLost(Display*) {
    leave("morvane: lost the connection to the display\n");
}

// A request the X server refused. Once the window is open every request is about the window or
// what is drawn in it, so a refusal means it is gone: another program destroyed it, or the window
// manager crashed. Before that, the refusal is the library asking about the display while it
// opens the window (on the second screen of a server, say): it is passed over, and the window
// opens, or the game says it cannot.
int onRequestRefused(Display*, XErrorEvent*) {
    if (lastWordsBeforeExit)
        leave("morvane: lost the window\n");
    return 0;
}

} // namespace

void watchDisplay() {
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onRequestRefused);
}

void whenDisplayLost(void (*lastWords)()) {
    lastWordsBeforeExit = lastWords;
    watchDisplay();
}
