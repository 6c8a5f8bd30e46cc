#include "SessionSignals.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The descriptor that tells the watching thread to end.
int stopRequest = -1;

// The watching thread, ended when the program returns from main, since a thread still running
// then would end the program with an abort.
struct Watcher {
    std::thread thread;
    ~Watcher() { stopWatchingSessionSignals(); }
} watcher;

// The session's signals and SIGCONT: every signal the watcher takes.
sigset_t watchedSignals() {
    sigset_t signals = sessionSignals();
    sigaddset(&signals, SIGCONT);
    return signals;
}

// Waits for the signals until told to stop, calling `onSignal` for each of the session's and
// `onContinued` for each SIGCONT.
void watch(int signals, const std::function<void()>& onSignal,
           const std::function<void()>& onContinued) {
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
        if (read(signals, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken))
            continue;
        if (taken.ssi_signo != SIGCONT)
            onSignal();
        else if (onContinued)
            onContinued();
    }
    close(signals);
}

// Lets the signals take their default actions again, since nothing will take them.
void unblockWatchedSignals() {
    const sigset_t signals = watchedSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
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
    // SIGCONT, too: blocked, it still continues the process, and waits to be read.
    const sigset_t signals = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void watchSessionSignals(std::function<void()> onSignal, std::function<void()> onContinued) {
    stopWatchingSessionSignals();
    const sigset_t set = watchedSignals();
    const int signals = signalfd(-1, &set, SFD_CLOEXEC);
    stopRequest = eventfd(0, EFD_CLOEXEC);
    if (signals >= 0 && stopRequest >= 0) {
        try {
            watcher.thread =
                std::thread(watch, signals, std::move(onSignal), std::move(onContinued));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: as below.
        }
    }
    // Without a watcher the signals would wait for ever: they end the program as they did.
    if (signals >= 0)
        close(signals);
    if (stopRequest >= 0)
        close(stopRequest);
    stopRequest = -1;
    unblockWatchedSignals();
}

namespace {

// Held while ending at once must wait.
std::mutex& endHold() {
    static std::mutex hold;
    return hold;
}

} // namespace

void endAtOnceOnSessionSignals() {
    watchSessionSignals([] {
        const std::lock_guard<std::mutex> finished(endHold());
        _exit(0);
    });
}

std::unique_lock<std::mutex> holdSessionEnd() {
    return std::unique_lock<std::mutex>(endHold());
}

void stopWatchingSessionSignals() {
    if (!watcher.thread.joinable())
        return;
    eventfd_write(stopRequest, 1);
    watcher.thread.join();
    close(stopRequest);
    stopRequest = -1;
}
