#include "DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

void (*lastWordsBeforeExit)() = nullptr;

// Xlib's own handler calls exit(), whose shutdown of the library then waits for ever on the
// main thread; this one leaves at once instead.
int onConnectionLost(Display*) {
    if (lastWordsBeforeExit)
        lastWordsBeforeExit();
    static const char message[] = "morvane: lost the connection to the display\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) {
        // Nobody to tell; the status says it.
    }
    _exit(1);
}

} // namespace

void whenDisplayLost(void (*lastWords)()) {
    lastWordsBeforeExit = lastWords;
    XSetIOErrorHandler(onConnectionLost);
}
