#include "DisplayLoss.h"

#include "Translate.h"

#include <X11/Xlib.h>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<void (*)()> lastWordsBeforeExit{nullptr};
// Translated when the handlers are set, as the handlers themselves may only write.
std::string connectionLostMessage;
std::string windowLostMessage;

// Says what ended the game, after the last words, and leaves at once. Xlib's own handlers call
// exit(), whose shutdown of the library then waits for ever on a lock the failing call holds, or
// ends in std::terminate for a thread still running: nothing of the process's shutdown may run.
// Two connections may find the loss at once, on two threads: the first says it, the other waits
// for the end.
[[noreturn]] void leave(const std::string& message) {
    static std::atomic_flag leaving = ATOMIC_FLAG_INIT;
    if (leaving.test_and_set())
        for (;;)
            pause();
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

// The watch on the window: a connection of its own, the thread waiting on it, and the descriptor
// that tells the thread to stop.
struct WindowWatch {
    Display* connection = nullptr;
    int stop = -1;
    std::thread waiter;
};
// Never destroyed while the thread runs: a process that ends without stopping it must not wait.
WindowWatch* windowWatch = nullptr;

// Reads the connection's events as they come, sleeping in between, until the window is destroyed
// (and the process leaves) or `stop` is written to.
void awaitDestruction(Display* connection, ::Window window, int stop) {
    pollfd waitingOn[2] = {{ConnectionNumber(connection), POLLIN, 0}, {stop, POLLIN, 0}};
    for (;;) {
        while (XPending(connection) > 0) {
            XEvent event;
            XNextEvent(connection, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                // An ending server destroys every window before it drops its connections: a
                // server that still answers lost only the window.
                XSync(connection, False);
                leave(windowLostMessage);
            }
        }
        if (poll(waitingOn, 2, -1) < 0 && errno != EINTR)
            return;
        if (waitingOn[1].revents != 0)
            return;
    }
}

} // namespace

void watchWindow(unsigned long window) {
    if (windowWatch)
        return;
    Display* connection = XOpenDisplay(nullptr);
    if (!connection)
        return;
    const int stop = eventfd(0, EFD_CLOEXEC);
    if (stop < 0) {
        XCloseDisplay(connection);
        return;
    }
    // Told of the window's destruction as of its moves and resizes, which are rare; a window
    // already gone is a refused request here, and the game leaves at once.
    XSelectInput(connection, window, StructureNotifyMask);
    XSync(connection, False);
    windowWatch = new WindowWatch{
        connection, stop,
        std::thread(awaitDestruction, connection, static_cast<::Window>(window), stop)};
}

void stopWatchingWindow() {
    if (!windowWatch)
        return;
    const std::uint64_t once = 1;
    if (write(windowWatch->stop, &once, sizeof once) < 0) {
        // An eventfd's counter cannot overflow with one write: the thread hears it.
    }
    windowWatch->waiter.join();
    close(windowWatch->stop);
    XCloseDisplay(windowWatch->connection);
    delete windowWatch;
    windowWatch = nullptr;
}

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
