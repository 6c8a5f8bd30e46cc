#pragma once

#include <functional>

// Runs `check` in a child process that is killed after `seconds`, so that a hang shows as a
// failed case instead of a stuck test run. Returns the child's exit code (`check`'s result), or
// minus the signal that ended it (-SIGALRM when time ran out).
int runWithin(unsigned seconds, const std::function<int()>& check);
