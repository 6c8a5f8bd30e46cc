/* A clock for the colour marks' real-window test, preloaded into the game. The game draws each
 * food's and target's colour from a generator seeded by time() in whole seconds; here every call
 * of time() gives the next second of a fixed count, so that each food has its own colour and the
 * colours come in the same order on every run: a short game then shows them all. The starting
 * second comes from MORVANE_TIME_FROM. */

#define _GNU_SOURCE
#include <stdlib.h>
#include <time.h>

static time_t next = -1;

time_t time(time_t* out) {
    if (next < 0) {
        const char* from = getenv("MORVANE_TIME_FROM");
        next = from ? (time_t)strtoll(from, NULL, 10) : 1000000;
    }
    const time_t now = next++;
    if (out)
        *out = now;
    return now;
}
