// The stand-in's event queue: the test's script of events, served one by one to
// al_wait_for_event, and the waits that pass no time at all.

#include "StandinDisplay.h"
#include "StandinPads.h"
#include "StandinState.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>

using standin::detail::misuse;
using standin::detail::record;

namespace {

enum class Kind {
    keyDown,
    keyUp,
    keyRepeat,
    mouseDown,
    mouseUp,
    mouseMove,
    tick,
    close,
    signal,
    continued,
    padNode,
    action,
    expose,
    resize,
    pad,
    focusIn,
    focusOut
};

struct Scripted {
    Kind kind;
    int a = 0, b = 0; // a key code, a pointer position, or a resize's size
    unsigned button = 0;
    int c = 0, d = 0; // a resize: the window's size by the time it is acknowledged
    // A tick of a burst: its place in it, from 1, and how long the timer was stopped before.
    int inBurst = 0;
    double stopped = 0;
    double waited = 0;              // how long a tick waits in the queue before it is taken
    bool madeMeanwhile = false;     // a tick made while the event before it was handled
    std::function<void()> action{}; // what the test does at this point of the script
    standin::detail::PadEvent padEvent = nullptr; // a pad's event, served by the pads' stand-in
    std::string text = {};                        // a pad event's description
    double earlier = 0;                           // how long before it is served it happened
};

// How long the latest tick waited in the queue before it was taken, on top of the library's
// clock, when al_get_time is asked right after it.
double clockWaited = 0;

std::deque<Scripted> script;
std::vector<std::string> droppedEvents;
int closesAfterScript = 0;
double libraryClock = 0; // the library's clock, moved by al_rest and by the timer's ticks
double nextEarlier = 0;  // how early the next scripted event is stamped
double flipTime = 0;     // what each flip takes on the library's clock

// An event the program emitted from a user event source, waiting to be served.
struct Emitted {
    ALLEGRO_EVENT event;
    std::string description;
};
std::deque<Emitted> emitted;
// Set while a scripted signal or continue runs the watcher, so that what it emits is told as
// that.
std::string delivering;

// Whether the current timer ran when the latest event was taken from the queue.
bool timerRanAtLastEvent = false;

// A window that is still waiting after this many closes past the script's end is stuck.
const int closeLimit = 100;

std::string describe(const Scripted& event) {
    switch (event.kind) {
    case Kind::keyDown:
        return "key down " + std::to_string(event.a);
    case Kind::keyUp:
        return "key up " + std::to_string(event.a);
    case Kind::keyRepeat:
        return "key repeat " + std::to_string(event.a);
    case Kind::mouseDown:
        return "mouse down " + std::to_string(event.a) + "," + std::to_string(event.b) +
               " button " + std::to_string(event.button);
    case Kind::mouseUp:
        return "mouse up " + std::to_string(event.a) + "," + std::to_string(event.b);
    case Kind::mouseMove:
        return "mouse move " + std::to_string(event.a) + "," + std::to_string(event.b);
    case Kind::tick:
        return "tick";
    case Kind::close:
        return "close";
    case Kind::signal:
        return "signal";
    case Kind::continued:
        return "continued";
    case Kind::padNode:
        return "pad node gone";
    case Kind::action:
        return "action";
    case Kind::expose:
        return "expose";
    case Kind::resize:
        return "resize " + std::to_string(event.a) + "x" + std::to_string(event.b);
    case Kind::pad:
        return event.text;
    case Kind::focusIn:
        return "focus in";
    case Kind::focusOut:
        return "focus out";
    }
    return "?";
}

const ALLEGRO_EVENT_SOURCE* sourceOf(const Scripted& event) {
    switch (event.kind) {
    case Kind::keyDown:
    case Kind::keyUp:
    case Kind::keyRepeat:
        return standin::detail::keyboardSource();
    case Kind::mouseDown:
    case Kind::mouseUp:
    case Kind::mouseMove:
        return standin::detail::mouseSource();
    case Kind::tick: {
        ALLEGRO_TIMER* timer = standin::detail::currentTimer();
        const bool ran = event.madeMeanwhile ? timerRanAtLastEvent : timer && timer->running;
        return timer && ran ? &timer->source : nullptr;
    }
    case Kind::close:
    case Kind::expose:
    case Kind::resize:
    case Kind::focusIn:
    case Kind::focusOut: {
        ALLEGRO_DISPLAY* display = standin::detail::liveDisplay();
        return display ? &display->source : nullptr;
    }
    case Kind::signal:
    case Kind::continued:
    case Kind::padNode:
    case Kind::action:
    case Kind::pad:
        break;
    }
    return nullptr;
}

// Fills `out` as the library would for `event`, coming from `source`.
void fill(const Scripted& event, const ALLEGRO_EVENT_SOURCE* source, ALLEGRO_EVENT& out) {
    out = ALLEGRO_EVENT{};
    ALLEGRO_DISPLAY* display = standin::detail::liveDisplay();
    switch (event.kind) {
    case Kind::keyDown:
    case Kind::keyUp:
    case Kind::keyRepeat:
        out.type = event.kind == Kind::keyDown ? ALLEGRO_EVENT_KEY_DOWN
                   : event.kind == Kind::keyUp ? ALLEGRO_EVENT_KEY_UP
                                               : ALLEGRO_EVENT_KEY_CHAR;
        out.keyboard.display = display;
        out.keyboard.keycode = event.a;
        out.keyboard.repeat = event.kind == Kind::keyRepeat;
        break;
    case Kind::mouseDown:
    case Kind::mouseUp:
    case Kind::mouseMove:
        out.type = event.kind == Kind::mouseDown ? ALLEGRO_EVENT_MOUSE_BUTTON_DOWN
                   : event.kind == Kind::mouseUp ? ALLEGRO_EVENT_MOUSE_BUTTON_UP
                                                 : ALLEGRO_EVENT_MOUSE_AXES;
        out.mouse.display = display;
        out.mouse.x = event.a;
        out.mouse.y = event.b;
        out.mouse.button = event.button;
        break;
    case Kind::tick: {
        ALLEGRO_TIMER* timer = standin::detail::currentTimer();
        out.type = ALLEGRO_EVENT_TIMER;
        out.timer.count = ++timer->count;
        // The library makes a burst's ticks at one moment, each with how late it is.
        if (event.inBurst == 0)
            libraryClock += timer->period;
        else if (event.inBurst == 1)
            libraryClock += event.stopped;
        clockWaited = event.waited;
        out.timer.timestamp = libraryClock;
        out.timer.error =
            event.inBurst == 0 ? 0 : std::max(0.0, event.stopped - event.inBurst * timer->period);
        break;
    }
    case Kind::close:
        out.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
        break;
    case Kind::signal:
    case Kind::continued:
    case Kind::padNode:
    case Kind::action:
    case Kind::pad:
        break;
    case Kind::expose:
        out.type = ALLEGRO_EVENT_DISPLAY_EXPOSE;
        out.display.width = display->width;
        out.display.height = display->height;
        break;
    case Kind::resize:
        out.type = ALLEGRO_EVENT_DISPLAY_RESIZE;
        out.display.width = event.a;
        out.display.height = event.b;
        display->windowWidth = event.c;
        display->windowHeight = event.d;
        break;
    case Kind::focusIn:
    case Kind::focusOut:
        out.type = event.kind == Kind::focusIn ? ALLEGRO_EVENT_DISPLAY_SWITCH_IN
                                               : ALLEGRO_EVENT_DISPLAY_SWITCH_OUT;
        break;
    }
    out.any.source = const_cast<ALLEGRO_EVENT_SOURCE*>(source);
    if (event.kind != Kind::tick) {
        out.any.timestamp = libraryClock - event.earlier;
        clockWaited = 0;
    }
}

void push(Scripted event) {
    event.earlier = nextEarlier;
    nextEarlier = 0;
    script.push_back(std::move(event));
}

void add(Kind kind, int a = 0, int b = 0, unsigned button = 0) {
    push(Scripted{kind, a, b, button});
}

} // namespace

namespace standin {

void keyDown(int keycode) {
    add(Kind::keyDown, keycode);
}
void keyUp(int keycode) {
    add(Kind::keyUp, keycode);
}
void keyRepeat(int keycode) {
    add(Kind::keyRepeat, keycode);
}
void click(int x, int y, unsigned button) {
    add(Kind::mouseDown, x, y, button);
}
void mouseUp(int x, int y, unsigned button) {
    add(Kind::mouseUp, x, y, button);
}
void mouseMove(int x, int y) {
    add(Kind::mouseMove, x, y);
}
void closeWindow() {
    add(Kind::close);
}
void sessionSignal() {
    add(Kind::signal);
}
void expose() {
    add(Kind::expose);
}
void focusIn() {
    add(Kind::focusIn);
}
void focusOut() {
    add(Kind::focusOut);
}
void resize(int width, int height) {
    resize(width, height, width, height);
}
void resize(int width, int height, int windowWidth, int windowHeight) {
    push(Scripted{Kind::resize, width, height, 0, windowWidth, windowHeight});
}

void stampEarlier(double seconds) {
    nextEarlier = seconds;
}

void flipsTake(double seconds) {
    flipTime = seconds;
}

void ticks(int count) {
    for (int i = 0; i < count; ++i)
        add(Kind::tick);
}

void burst(int count, double stopped) {
    for (int i = 0; i < count; ++i) {
        Scripted tick{Kind::tick};
        tick.inBurst = i + 1;
        tick.stopped = stopped;
        push(tick);
    }
}

void lateTicks(int count, double waited) {
    for (int i = 0; i < count; ++i) {
        Scripted tick{Kind::tick};
        tick.waited = waited;
        push(tick);
    }
}

void tickMadeMeanwhile() {
    Scripted tick{Kind::tick};
    tick.madeMeanwhile = true;
    push(tick);
}

void continued() {
    add(Kind::continued);
}

void padNodeGone() {
    add(Kind::padNode);
}

void meanwhile(std::function<void()> action) {
    Scripted step{Kind::action};
    step.action = std::move(action);
    push(std::move(step));
}

void loseDisplay(std::function<void()> then) {
    meanwhile([then] {
        if (void (*lastWords)() = detail::displayLostHandler())
            lastWords();
        then();
    });
}

std::vector<std::string> dropped() {
    return droppedEvents;
}

namespace detail {
void scriptPadEvent(PadEvent serve, const std::string& description) {
    Scripted event{Kind::pad};
    event.padEvent = std::move(serve);
    event.text = description;
    push(std::move(event));
}

double now() {
    return libraryClock;
}

void passFlipTime() {
    libraryClock += flipTime;
}

void resetScript() {
    libraryClock = 0;
    nextEarlier = 0;
    flipTime = 0;
    script.clear();
    droppedEvents.clear();
    closesAfterScript = 0;
    emitted.clear();
    delivering.clear();
    clockWaited = 0;
    timerRanAtLastEvent = false;
}
} // namespace detail

} // namespace standin

void al_register_event_source(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT_SOURCE* source) {
    if (!queue || !queue->live)
        misuse("al_register_event_source given a null or destroyed queue");
    if (!source)
        misuse("al_register_event_source given a null event source");
    std::string what = "timer";
    if (standin::detail::isUserSource(source))
        what = "user";
    else if (source == standin::detail::keyboardSource())
        what = "keyboard";
    else if (source == standin::detail::mouseSource())
        what = "mouse";
    else if (source == standin::detail::joystickSource())
        what = "joystick";
    else if (ALLEGRO_DISPLAY* display = standin::detail::liveDisplay();
             display && source == &display->source)
        what = "display";
    record("al_register_event_source", {}, what);
    queue->sources.push_back(source);
}

// Whether `queue` hears `source`.
static bool hears(const ALLEGRO_EVENT_QUEUE* queue, const ALLEGRO_EVENT_SOURCE* source) {
    const auto& registered = queue->sources;
    return std::find(registered.begin(), registered.end(), source) != registered.end();
}

// An event served to `queue` reaches every other queue that hears its source too, as the library
// puts one event into each of them; they serve it before anything newer.
static void copyToOthers(const ALLEGRO_EVENT_QUEUE* queue, const ALLEGRO_EVENT& event,
                         const std::string& description) {
    for (ALLEGRO_EVENT_QUEUE* other : standin::detail::liveQueues())
        if (other != queue && hears(other, event.any.source))
            other->pending.emplace_back(event, description);
}

// Serves the oldest event that another queue was served first, if any; true when one was.
static bool servePending(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event,
                         const char* function) {
    if (queue->pending.empty())
        return false;
    *ret_event = queue->pending.front().first;
    record(function, {}, queue->pending.front().second);
    queue->pending.pop_front();
    return true;
}

// Serves the oldest event the program emitted, if one reaches `queue`; true when one was served.
static bool serveEmitted(const ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event) {
    while (!emitted.empty()) {
        const Emitted next = emitted.front();
        emitted.pop_front();
        const auto& registered = queue->sources;
        if (std::find(registered.begin(), registered.end(), next.event.any.source) ==
            registered.end()) {
            droppedEvents.push_back(next.description);
            continue;
        }
        *ret_event = next.event;
        record("al_wait_for_event", {}, next.description);
        copyToOthers(queue, next.event, next.description);
        return true;
    }
    return false;
}

// A session signal, a continue or a pad's node gone: the watcher, if one watches, is called as
// its thread would call it.
static void deliverSignal(const Scripted& event) {
    std::function<void()>& watcher = event.kind == Kind::signal ? standin::detail::sessionWatcher()
                                     : event.kind == Kind::continued
                                         ? standin::detail::continueWatcher()
                                         : standin::detail::padNodeWatcher();
    if (!watcher) {
        droppedEvents.push_back(describe(event));
        return;
    }
    delivering = describe(event);
    watcher();
    delivering.clear();
}

// Takes the next event for al_wait_for_event.
static void takeNextEvent(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event) {
    if (servePending(queue, ret_event, "al_wait_for_event"))
        return;
    for (;;) {
        if (serveEmitted(queue, ret_event))
            return;
        if (script.empty()) {
            if (++closesAfterScript > closeLimit)
                misuse("the program still waits for events after " + std::to_string(closeLimit) +
                       " closes of its window past the end of the script");
            script.push_back(Scripted{Kind::close});
        }
        const Scripted next = script.front();
        script.pop_front();
        if (next.kind == Kind::signal || next.kind == Kind::continued ||
            next.kind == Kind::padNode) {
            deliverSignal(next);
            continue;
        }
        if (next.kind == Kind::action) {
            next.action();
            continue;
        }
        ALLEGRO_EVENT padEvent{};
        const ALLEGRO_EVENT_SOURCE* source =
            next.kind == Kind::pad ? next.padEvent(padEvent) : sourceOf(next);
        const auto& registered = queue->sources;
        if (!source ||
            std::find(registered.begin(), registered.end(), source) == registered.end()) {
            droppedEvents.push_back(describe(next));
            continue;
        }
        if (next.kind == Kind::pad) {
            *ret_event = padEvent;
            ret_event->any.source = const_cast<ALLEGRO_EVENT_SOURCE*>(source);
            ret_event->any.timestamp = libraryClock - next.earlier;
            clockWaited = 0;
        } else {
            fill(next, source, *ret_event);
        }
        record("al_wait_for_event", {}, describe(next));
        copyToOthers(queue, *ret_event, describe(next));
        return;
    }
}

void al_wait_for_event(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event) {
    if (!queue || !queue->live)
        misuse("al_wait_for_event given a null or destroyed queue");
    takeNextEvent(queue, ret_event);
    const ALLEGRO_TIMER* timer = standin::detail::currentTimer();
    timerRanAtLastEvent = timer && timer->running;
}

// Whether a scripted event is one of the window's own.
static bool isWindowEvent(const Scripted& event) {
    return event.kind == Kind::close || event.kind == Kind::expose || event.kind == Kind::resize ||
           event.kind == Kind::focusIn || event.kind == Kind::focusOut;
}

void al_init_timeout(ALLEGRO_TIMEOUT* timeout, double seconds) {
    // The moment on the stand-in's clock, kept in the library's opaque bytes.
    const double end = libraryClock + seconds;
    static_assert(sizeof end <= sizeof *timeout);
    std::memcpy(timeout, &end, sizeof end);
}

// Serves what is already waiting for `queue`, then the script's next event while it is one of the
// window's that `queue` hears: those happen during the wait. Anything else comes after it, so
// the wait runs out, the clock moves to its end, and the wait reads as a rest of what was left.
bool al_wait_for_event_until(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event,
                             ALLEGRO_TIMEOUT* timeout) {
    if (!queue || !queue->live)
        misuse("al_wait_for_event_until given a null or destroyed queue");
    if (servePending(queue, ret_event, "al_wait_for_event_until"))
        return true;
    if (!script.empty() && isWindowEvent(script.front())) {
        const Scripted next = script.front();
        const ALLEGRO_EVENT_SOURCE* source = sourceOf(next);
        if (source && hears(queue, source)) {
            script.pop_front();
            fill(next, source, *ret_event);
            record("al_wait_for_event_until", {}, describe(next));
            copyToOthers(queue, *ret_event, describe(next));
            return true;
        }
    }
    double end = 0;
    std::memcpy(&end, timeout, sizeof end);
    record("al_wait_for_event_until", {std::max(0.0, end - libraryClock)});
    libraryClock = std::max(libraryClock, end);
    return false;
}

void al_flush_event_queue(ALLEGRO_EVENT_QUEUE* queue) {
    if (!queue || !queue->live)
        misuse("al_flush_event_queue given a null or destroyed queue");
    queue->pending.clear();
}

bool al_emit_user_event(ALLEGRO_EVENT_SOURCE* source, ALLEGRO_EVENT* event,
                        void (*dtor)(ALLEGRO_USER_EVENT*)) {
    if (!source || !standin::detail::isUserSource(source))
        misuse("al_emit_user_event given a source that is not initialised");
    if (!event || !ALLEGRO_EVENT_TYPE_IS_USER(event->type))
        misuse("al_emit_user_event given an event that is not a user event");
    if (dtor)
        misuse("al_emit_user_event given a destructor, which the stand-in does not run");
    Emitted sent{*event, delivering.empty() ? "user event" : delivering};
    sent.event.any.source = source;
    emitted.push_back(sent);
    return true;
}

void al_rest(double seconds) {
    record("al_rest", {seconds});
    libraryClock += seconds;
}

double al_get_time(void) {
    return libraryClock + clockWaited;
}
