#pragma once

#include <csignal>
#include <functional>
#include <mutex>

// The session's requests to end the program: SIGTERM (logout, shutdown), SIGHUP (the terminal has
// gone) and SIGINT (Ctrl-C). They are blocked in every thread from the start, and taken by a
// thread of their own, which tells the game; nothing is done inside a signal handler. The same
// thread tells the game when the process was stopped and has been continued (SIGCONT).
sigset_t sessionSignals();

// Blocks them and SIGCONT in the calling thread, and so in every thread started from it later:
// called before the library starts its threads.
void blockSessionSignals();

// Starts a thread that calls `onSignal`, on that thread, whenever one of the session's signals
// arrives, and `onContinued`, if given, whenever the process is continued after a stop. When no
// thread can be started, the signals are unblocked instead and take their default actions.
void watchSessionSignals(std::function<void()> onSignal,
                         std::function<void()> onContinued = nullptr);

// Until a watcher that tells the game takes over, a session signal ends the program at once with
// status 0: before there is a game there is nothing to save, and a display that does not answer
// must not keep the program waiting for ever.
void endAtOnceOnSessionSignals();

// Holds that end off while the returned lock is held, so that a file being replaced at the end
// (the settings) is finished first: a logout's signals often come in pairs, and a second one in
// the middle of a write would leave the new file unwritten and its temporary beside the old.
std::unique_lock<std::mutex> holdSessionEnd();

// Ends that thread, if it runs; a signal that arrives later stays pending.
void stopWatchingSessionSignals();
