#pragma once

// Readies the process for the desktop it runs on, before anything else opens a file or starts a
// thread: a standard descriptor that was closed is taken by /dev/null, a closed pipe on an output
// is no reason to die, and the session's signals are held for the game to take (SessionSignals.h).
void prepareProcess();
