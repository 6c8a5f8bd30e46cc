/*
 * Defines the C library's `time` to answer the pinned second, or else the real one read through
 * clock_gettime, which does not lead back into this function.
 */
#include "FakeClock.h"

#include <time.h>

namespace {
bool pinned = false;
std::time_t pinnedSeconds = 0;
} // namespace

namespace fakeclock {
void pin(std::time_t seconds) {
    pinned = true;
    pinnedSeconds = seconds;
}
void unpin() {
    pinned = false;
}
} // namespace fakeclock

extern "C" time_t time(time_t* out) noexcept {
    time_t now = pinnedSeconds;
    if (!pinned) {
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        now = real.tv_sec;
    }
    if (out != nullptr)
        *out = now;
    return now;
}
