#pragma once

#include "Viewport.h"

#include <optional>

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
