#pragma once

// Readies the process for the desktop it runs on, before anything else opens a file or starts a
// thread: a standard descriptor that was closed is taken by /dev/null, a closed pipe on an output
// is no reason to die, and the session's signals are held for the game to take (SessionSignals.h),
// ending the program at once until it does.
void prepareProcess();

// Whether the standard output was closed when the process began: what is written there then goes
// nowhere, and an answer that is all the program has to say has failed.
bool outputWasClosed();
