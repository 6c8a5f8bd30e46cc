#include "DisplayLoss.h"

#include "Translate.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

void (*lastWordsBeforeExit)() = nullptr;
// Translated when the handler is set, as the handler itself may only write.
std::string lostMessage;

// Xlib's own handler calls exit(), whose shutdown of the library then waits for ever on the
// main thread; this one leaves at once instead.
int onConnectionLost(Display*) {
    if (lastWordsBeforeExit)
        lastWordsBeforeExit();
    if (write(STDERR_FILENO, lostMessage.data(), lostMessage.size()) < 0) {
        // Nobody to tell; the status says it.
    }
    _exit(1);
}

} // namespace

void whenDisplayLost(void (*lastWords)()) {
    lastWordsBeforeExit = lastWords;
    lostMessage = std::string("morvane: ") + _("lost the connection to the display") + "\n";
    XSetIOErrorHandler(onConnectionLost);
}
