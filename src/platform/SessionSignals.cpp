#include "SessionSignals.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace {

// The watching thread, and the descriptor that tells it to end.
std::thread watcher;
int stopRequest = -1;

// Waits for the session's signals until told to stop, calling `onSignal` for each.
void watch(int signals, const std::function<void()>& onSignal) {
    pollfd waiting[] = {{signals, POLLIN, 0}, {stopRequest, POLLIN, 0}};
    for (;;) {
        if (poll(waiting, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waiting[1].revents != 0)
            break;
        signalfd_siginfo taken;
        if (read(signals, &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken))
            onSignal();
    }
    close(signals);
}

} // namespace

sigset_t sessionSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGINT);
    return signals;
}

void blockSessionSignals() {
    const sigset_t signals = sessionSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void watchSessionSignals(std::function<void()> onSignal) {
    stopWatchingSessionSignals();
    const sigset_t set = sessionSignals();
    const int signals = signalfd(-1, &set, SFD_CLOEXEC);
    stopRequest = eventfd(0, EFD_CLOEXEC);
    if (signals < 0 || stopRequest < 0) {
        // Without a watcher the signals would wait for ever: they end the program as they did.
        if (signals >= 0)
            close(signals);
        if (stopRequest >= 0)
            close(stopRequest);
        stopRequest = -1;
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    watcher = std::thread(watch, signals, std::move(onSignal));
}

void stopWatchingSessionSignals() {
    if (!watcher.joinable())
        return;
    eventfd_write(stopRequest, 1);
    watcher.join();
    close(stopRequest);
    stopRequest = -1;
}
