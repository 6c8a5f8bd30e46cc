#pragma once

#include <ctime>

// A clock the tests can pin: the test binaries define the C library's `time`, which the model
// seeds its random numbers from. Unpinned, it tells the real time.
namespace fakeclock {

// From now on `time` returns `seconds`.
void pin(std::time_t seconds);
// From now on `time` returns the real time again.
void unpin();

} // namespace fakeclock
