#include "DisplayLoss.h"

#include "Translate.h"

#include <X11/Xlib.h>
#include <atomic>
#include <string>
#include <unistd.h>

namespace {

std::atomic<void (*)()> lastWordsBeforeExit{nullptr};
// Translated when the handlers are set, as the handlers themselves may only write.
std::string connectionLostMessage;
std::string windowLostMessage;

// Says what ended the game, after the last words, and leaves at once. Xlib's own handlers call
// exit(), whose shutdown of the library then waits for ever on a lock the failing call holds, or
// ends in std::terminate for a thread still running: nothing of the process's shutdown may run.
[[noreturn]] void leave(const std::string& message) {
    if (void (*lastWords)() = lastWordsBeforeExit)
        lastWords();
    if (write(STDERR_FILENO, message.data(), message.size()) < 0) {
        // Nobody to tell; the status says it.
    }
    _exit(1);
}

int onConnectionLost(Display*) {
    leave(connectionLostMessage);
}

// A request the X server refused. Once the window is open every request is about the window or
// what is drawn in it, so a refusal means it is gone: another program destroyed it, or the window
// manager crashed. Before that, the refusal is the library asking about the display while it
// opens the window (on the second screen of a server, say): it is passed over, and the window
// opens, or the game says it cannot.
int onRequestRefused(Display*, XErrorEvent*) {
    if (lastWordsBeforeExit)
        leave(windowLostMessage);
    return 0;
}

} // namespace

void watchDisplay() {
    connectionLostMessage =
        std::string("morvane: ") + _("lost the connection to the display") + "\n";
    windowLostMessage = std::string("morvane: ") + _("lost the window") + "\n";
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onRequestRefused);
}

void whenDisplayLost(void (*lastWords)()) {
    lastWordsBeforeExit = lastWords;
    watchDisplay();
}
