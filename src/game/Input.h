#pragma once

#include "Pads.h"
#include "Viewport.h"

#include <allegro5/allegro.h>

#include <optional>

class Window;

// What the screens are told by one wait, in the game's own terms.
struct InputEvent {
    enum class Kind {
        close,     // the window's close button, or a session signal: the program should end
        redraw,    // the window was uncovered or resized: draw the screen again
        key,       // a key went down: `key` says which
        click,     // a mouse button went down: `at` is the game pixel, nothing on the border
        tick,      // the running game's timer ticked, on time
        continued, // the process was stopped and has been continued (Ctrl-Z, then fg)
        steer,     // a pad's d-pad or stick was pushed to a new direction: `direction` says which
        press,     // a button of a pad went down, whichever it was
        unplug,    // a pad went away: unplugged, its battery dead
        focusLost, // the window lost the keyboard's focus, or was minimised
        focusBack, // the window has the focus again; the keys held meanwhile are forgotten
        other,     // anything else: a key going up, a repeat, the mouse moving, a stale tick
    };
    Kind kind = Kind::other;
    int key = 0;                 // the library's key code, for a key
    std::optional<GamePoint> at; // for a click
    int direction = 0;           // one of the board's directions, for steer
    double time = 0;             // when it happened, in the library's seconds
};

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
    // Lets the queue hear the keyboard, the window, the mouse and the pads, those installed.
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
    // The library's clock now, in the seconds events are stamped with.
    double now() const { return al_get_time(); }

    // Destroys the queue, if there is one.
    void closeQueue();
    // Stops the session's signals reaching the queue, before the source they come through goes,
    // and ends the watcher of endAtOnceOnSessionEnd if it still runs.
    void stopListeningForSessionEnd();

  private:
    // What a library event means to the game.
    InputEvent meaningOf(const ALLEGRO_EVENT& event) const;
    // Whether a tick of the game's timer comes too late to be played (see Input.cpp).
    bool isStale(const ALLEGRO_TIMER_EVENT& tick) const;
    // What a pad's event means to the game.
    InputEvent padMeaningOf(const ALLEGRO_EVENT& event);

    Window& window;
    bool haveMouse = false;
    bool haveKeyboard = false;
    Pads pads;
    ALLEGRO_EVENT_QUEUE* queue = nullptr;
    ALLEGRO_EVENT_SOURCE sessionEnd{}; // the session's signals, fed from their own thread
    bool hearingSessionEnd = false;
    const ALLEGRO_EVENT_SOURCE* timerSource = nullptr; // the running game's timer
    double tickPeriod = 0;                             // its period, in seconds
};
