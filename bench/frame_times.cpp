// Frame times of an Allegro program, from outside it: loaded with LD_PRELOAD, it wraps
// al_wait_for_event and al_flip_display, and for each tick of a timer notes how long it took from
// the tick (the event's own timestamp) until the first flip after it had returned. A frame shown
// as its changed parts alone (glXCopySubBufferMESA, which the program asks GLX for) counts as
// done when its last copy returned, seen when the program next waits for an event. At exit it
// writes one line per frame, "<milliseconds> <tick period in milliseconds> <when the flip was
// done, CLOCK_MONOTONIC seconds>", to the file named by MORVANE_FRAME_TIMES, so a measurer can
// keep the frames of its own measuring window. The same library measures the game and the bare
// program, before and after a change, without building anything into them.

#include <allegro5/allegro.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct FrameTime {
    double milliseconds, periodMilliseconds, flipped;
};

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The tick waiting for its frame: its timestamp and period; none once that frame flipped.
double tickedAt = -1.0;
double tickPeriod = 0.0;
std::vector<FrameTime>* frames = nullptr;

__attribute__((constructor)) void start() {
    frames = new std::vector<FrameTime>();
    frames->reserve(1 << 16);
}

__attribute__((destructor)) void finish() {
    const char* path = std::getenv("MORVANE_FRAME_TIMES");
    if (!path || !frames || frames->empty())
        return;
    if (std::FILE* out = std::fopen(path, "w")) {
        for (const FrameTime& frame : *frames)
            std::fprintf(out, "%.4f %.4f %.6f\n", frame.milliseconds, frame.periodMilliseconds,
                         frame.flipped);
        std::fclose(out);
    }
}

// Notes the frame of the tick waiting for one as done now.
void noteFrameDone() {
    static auto clock = next<double (*)()>("al_get_time");
    if (tickedAt >= 0.0 && clock && frames) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        frames->push_back({(clock() - tickedAt) * 1000.0, tickPeriod * 1000.0,
                           static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9});
        tickedAt = -1.0;
    }
}

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
CopySubBuffer realCopy = nullptr;
bool copied = false; // a part was copied since the program last waited

void timedCopy(void* display, unsigned long drawable, int x, int y, int width, int height) {
    realCopy(display, drawable, x, y, width, height);
    copied = true;
}

void noteEvent(const ALLEGRO_EVENT* event) {
    static auto timerSpeed = next<double (*)(const ALLEGRO_TIMER*)>("al_get_timer_speed");
    if (event->type == ALLEGRO_EVENT_TIMER && tickedAt < 0.0 && timerSpeed) {
        tickedAt = event->any.timestamp;
        tickPeriod = timerSpeed(event->timer.source);
    }
}

} // namespace

extern "C" {

using ProcAddress = void (*)();

ProcAddress glXGetProcAddressARB(const unsigned char* name) {
    static auto real = next<ProcAddress (*)(const unsigned char*)>("glXGetProcAddressARB");
    ProcAddress found = real ? real(name) : nullptr;
    if (found && std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") == 0) {
        realCopy = reinterpret_cast<CopySubBuffer>(found);
        return reinterpret_cast<ProcAddress>(&timedCopy);
    }
    return found;
}

void al_wait_for_event(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event) {
    static auto real = next<void (*)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*)>("al_wait_for_event");
    if (copied) {
        noteFrameDone();
        copied = false;
    }
    real(queue, event);
    if (event)
        noteEvent(event);
}

bool al_wait_for_event_until(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event,
                             ALLEGRO_TIMEOUT* timeout) {
    static auto real = next<bool (*)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, ALLEGRO_TIMEOUT*)>(
        "al_wait_for_event_until");
    const bool got = real(queue, event, timeout);
    if (got && event)
        noteEvent(event);
    return got;
}

void al_flip_display(void) {
    static auto real = next<void (*)()>("al_flip_display");
    real();
    noteFrameDone();
}

} // extern "C"
