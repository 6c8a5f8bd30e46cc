// al_clear_keyboard_state is still among the library's unstable functions.
#define ALLEGRO_UNSTABLE

#include "Input.h"

#include "SessionSignals.h"
#include "Translate.h"
#include "Window.h"

#include <cstdio>

namespace {

// The types of the events that a session signal and a continue after a stop put in the queue.
constexpr ALLEGRO_EVENT_TYPE sessionEndEvent = ALLEGRO_GET_EVENT_TYPE('M', 'r', 'v', 'n');
constexpr ALLEGRO_EVENT_TYPE continuedEvent = ALLEGRO_GET_EVENT_TYPE('M', 'r', 'v', 'c');
// The type of the event that a pad's node going away puts in the queue.
constexpr ALLEGRO_EVENT_TYPE padNodeGoneEvent = ALLEGRO_GET_EVENT_TYPE('M', 'r', 'v', 'p');

} // namespace

void Input::endAtOnceOnSessionEnd() {
    endAtOnceOnSessionSignals();
}

void Input::installDevices() {
    haveMouse = al_install_mouse();
    haveKeyboard = al_install_keyboard();
    pads.install();
}

bool Input::createQueue() {
    queue = al_create_event_queue();
    if (!queue) {
        // Nothing could reach the game: no key, click, tick or close button.
        std::fprintf(stderr, "morvane: %s\n", _("cannot create the event queue"));
        return false;
    }
    // Without it a rest only waits, as it always did: nothing is lost but the redraw.
    windowQueue = al_create_event_queue();
    return true;
}

void Input::listenToDevices() {
    // A device that could not be installed has no event source to register.
    if (haveKeyboard)
        al_register_event_source(queue, al_get_keyboard_event_source());
    al_register_event_source(queue, window.eventSource());
    if (windowQueue)
        al_register_event_source(windowQueue, window.eventSource());
    if (haveMouse)
        al_register_event_source(queue, al_get_mouse_event_source());
    if (pads.installed()) {
        al_register_event_source(queue, pads.eventSource());
        listenToPadNodes();
    }
}

void Input::listenToPadNodes() {
    al_init_user_event_source(&padNodes);
    hearingPadNodes = true;
    al_register_event_source(queue, &padNodes);
    pads.watchNodes([this] {
        ALLEGRO_EVENT gone{};
        gone.user.type = padNodeGoneEvent;
        al_emit_user_event(&padNodes, &gone, nullptr);
    });
}

void Input::listenForSessionEnd() {
    al_init_user_event_source(&sessionEnd);
    hearingSessionEnd = true;
    al_register_event_source(queue, &sessionEnd);
    watchSessionSignals(
        [this] {
            ALLEGRO_EVENT request{};
            request.user.type = sessionEndEvent;
            al_emit_user_event(&sessionEnd, &request, nullptr);
        },
        [this] {
            ALLEGRO_EVENT continued{};
            continued.user.type = continuedEvent;
            al_emit_user_event(&sessionEnd, &continued, nullptr);
        });
}

void Input::listenToTimer(ALLEGRO_TIMER* timer) {
    ALLEGRO_EVENT_SOURCE* source = al_get_timer_event_source(timer);
    al_register_event_source(queue, source);
    timerSource = source;
    tickPeriod = al_get_timer_speed(timer);
}

InputEvent Input::wait() {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    prepareWindowFor(event);
    // A key let go while another window had the focus would stay down in the library's record,
    // and its next press would come only as a repeat: the first arrow after coming back lost.
    if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN && haveKeyboard)
        al_clear_keyboard_state(event.display.source);
    if (event.type == padNodeGoneEvent) {
        InputEvent meaning = pads.nodeGone();
        meaning.time = event.any.timestamp;
        return meaning;
    }
    if (!Pads::sends(event.type))
        return meaningOf(event);
    InputEvent meaning = pads.meaningOf(event);
    meaning.time = event.any.timestamp;
    return meaning;
}

void Input::rest(double seconds, const std::function<void()>& redraw) {
    if (!windowQueue) {
        al_rest(seconds);
        return;
    }
    // What the window said before the rest began was answered then, or waits in `queue`.
    al_flush_event_queue(windowQueue);
    ALLEGRO_TIMEOUT end;
    al_init_timeout(&end, seconds);
    ALLEGRO_EVENT event;
    while (al_wait_for_event_until(windowQueue, &event, &end)) {
        prepareWindowFor(event);
        if (meaningOf(event).kind == InputEvent::Kind::redraw)
            redraw();
    }
}

void Input::prepareWindowFor(const ALLEGRO_EVENT& event) {
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE)
        window.acknowledgeResize();
}

InputEvent Input::meaningOf(const ALLEGRO_EVENT& event) const {
    InputEvent meaning;
    meaning.time = event.any.timestamp;
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
    case sessionEndEvent:
        meaning.kind = InputEvent::Kind::close;
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        meaning.kind = InputEvent::Kind::redraw;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        meaning.kind = InputEvent::Kind::focusLost;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        meaning.kind = InputEvent::Kind::focusBack;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        meaning.kind = InputEvent::Kind::key;
        meaning.key = event.keyboard.keycode;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        meaning.kind = InputEvent::Kind::click;
        meaning.at = window.toGame(event.mouse.x, event.mouse.y);
        break;
    case continuedEvent:
        meaning.kind = InputEvent::Kind::continued;
        break;
    case ALLEGRO_EVENT_TIMER:
        if (timerSource && event.any.source == timerSource && !isStale(event.timer))
            meaning.kind = InputEvent::Kind::tick;
        break;
    default:
        break;
    }
    return meaning;
}

// A tick is played only on time. One made a period or more after it was due is the timer
// catching up on the ticks it missed while the process was stopped: it makes them all at once
// when it runs again, stamped with that one moment and each with how late it is. One taken a
// period or more after it was made has waited in the queue while the game could not play.
// Played, either would move the snake many cells at once, and after a stop of a few seconds end
// the game before the window shows again.
bool Input::isStale(const ALLEGRO_TIMER_EVENT& tick) const {
    return tick.error >= tickPeriod || al_get_time() - tick.timestamp >= tickPeriod;
}

void Input::closeQueue() {
    // Nothing would hear the pads' nodes any more; the watch's thread ends before its source.
    if (hearingPadNodes)
        pads.stopWatchingNodes();
    if (queue) {
        al_destroy_event_queue(queue);
        queue = nullptr;
    }
    if (windowQueue) {
        al_destroy_event_queue(windowQueue);
        windowQueue = nullptr;
    }
}

void Input::stopListeningForSessionEnd() {
    stopWatchingSessionSignals();
    // With no game to tell, a signal ends the program at once again, as before the game listened.
    endAtOnceOnSessionSignals();
    if (!hearingSessionEnd)
        return;
    al_destroy_user_event_source(&sessionEnd);
    hearingSessionEnd = false;
}

void Input::stopListeningToPadNodes() {
    if (!hearingPadNodes)
        return;
    pads.stopWatchingNodes();
    al_destroy_user_event_source(&padNodes);
    hearingPadNodes = false;
}
