#pragma once

// Readies the process for the desktop it runs on, before anything else opens a file: a standard
// descriptor that was closed is taken by /dev/null, and a closed pipe on an output is no reason
// to die.
void prepareProcess();
