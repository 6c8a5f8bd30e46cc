#pragma once

#include <csignal>
#include <functional>

// The session's requests to end the program: SIGTERM (logout, shutdown), SIGHUP (the terminal has
// gone) and SIGINT (Ctrl-C). They are blocked in every thread from the start, and taken by a
// thread of their own, which tells the game; nothing is done inside a signal handler.
sigset_t sessionSignals();

// Blocks them in the calling thread, and so in every thread started from it later: called before
// the library starts its threads.
void blockSessionSignals();

// Starts a thread that calls `onSignal`, on that thread, whenever one of them arrives.
void watchSessionSignals(std::function<void()> onSignal);

// Ends that thread, if it runs; a signal that arrives later stays pending.
void stopWatchingSessionSignals();
