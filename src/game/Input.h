#pragma once

#include "InputEvent.h"
#include "Pads.h"

#include <allegro5/allegro.h>

#include <functional>

class Window;

// Everything that reaches the game from outside: the keyboard, the mouse, the gamepads, the
// window, the session's signals and the game's timer, through one event queue. The only code that
// creates the queue, registers its sources and waits on it.
class Input {
  public:
    explicit Input(Window& window) : window(window) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Until listenForSessionEnd, lets a session signal end the program at once, with status 0.
    // The first step of all, before the display is reached: one that does not answer would
    // otherwise hold the program for ever with the signals blocked.
    void endAtOnceOnSessionEnd();
    // Installs the mouse, the keyboard and the pads' driver; a device that cannot be installed is
    // done without, the pads without a word.
    void installDevices();
    // Creates the one event queue; false, with one line on the standard error, when it cannot.
    bool createQueue();
    // Lets the queue hear the keyboard, the window, the mouse and the pads, those installed, and
    // the pads' device nodes going away.
    void listenToDevices();
    // Lets the session's signals reach the queue, as requests to close, and the process's
    // continuing after a stop.
    void listenForSessionEnd();
    // Lets the queue hear a game's timer, whose ticks then come as ticks. The library forgets
    // the source when the timer is destroyed; so does forgetTimer.
    void listenToTimer(ALLEGRO_TIMER* timer);
    void forgetTimer() { timerSource = nullptr; }

    // Waits as long as it takes for the next event. A resize is acknowledged before it is told,
    // and the keyboard's state is cleared when the focus comes back.
    InputEvent wait();
    // Waits `seconds` with the screen shown, calling `redraw` at once whenever the window is
    // uncovered or resized meanwhile. Every event stays queued for the next wait, as after a
    // plain rest, the window's own included.
    void rest(double seconds, const std::function<void()>& redraw);
    // The library's clock now, in the seconds events are stamped with.
    double now() const { return al_get_time(); }

    // Destroys the queue, if there is one, and stops watching the pads' nodes.
    void closeQueue();
    // Destroys the source the pads' nodes' news came through, once they are watched no more.
    void stopListeningToPadNodes();
    // Stops the session's signals reaching the queue, before the source they come through goes;
    // from then on they end the program at once again.
    void stopListeningForSessionEnd();

  private:
    // Lets the queue hear the pads' nodes going away, which the driver tells only a second late.
    void listenToPadNodes();
    // What a library event means to the game.
    InputEvent meaningOf(const ALLEGRO_EVENT& event) const;
    // Whether a tick of the game's timer comes too late to be played (see Input.cpp).
    bool isStale(const ALLEGRO_TIMER_EVENT& tick) const;
    // What the window needs before an event of its own is told: a resize acknowledged.
    void prepareWindowFor(const ALLEGRO_EVENT& event);

    Window& window;
    bool haveMouse = false;
    bool haveKeyboard = false;
    Pads pads;
    ALLEGRO_EVENT_QUEUE* queue = nullptr;
    // The window's events a second time, for the rests: their copies in `queue` stay there.
    ALLEGRO_EVENT_QUEUE* windowQueue = nullptr;
    ALLEGRO_EVENT_SOURCE sessionEnd{}; // the session's signals, fed from their own thread
    bool hearingSessionEnd = false;
    ALLEGRO_EVENT_SOURCE padNodes{}; // the pads' nodes going away, fed from their watch's thread
    bool hearingPadNodes = false;
    const ALLEGRO_EVENT_SOURCE* timerSource = nullptr; // the running game's timer
    double tickPeriod = 0;                             // its period, in seconds
};
