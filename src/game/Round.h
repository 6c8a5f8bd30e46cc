#pragma once

#include "Board.h"

// The state of one game besides the snake: its speed and its two time accumulators, which are
// single precision on purpose, since the cadence of the clock and of the blinking record depends
// on how 0.1f and its kin add up.
struct Round {
    int speed = 10;                           // timer ticks per second
    float acrescimo = 0.1f;                   // added to both accumulators on every tick
    int requestedDirection = direction::left; // the latest direction key
    float blinkElapsed = 0.0f;                // drives the blinking record
    float clockElapsed = 10.0f; // drives the countdown; above 1 so the first tick counts
    int minutes = 5;
    int seconds = 0;

    // What the window shows, kept so that it can be drawn again without stepping the game.
    bool paused = false;       // the timer is stopped
    bool frameShown = false;   // a tick has shown its frame; until then the start screen stays
    bool recordShown = false;  // this tick's frame shows the record
    bool pictureShown = false; // the pause picture is over the latest frame, until the next one
    // The status bar of the latest frame shown. The tick that ends a game has already stepped
    // the clock and the blink, but the end picture goes over the frame the player saw.
    struct StatusShown {
        int minutes = 5;
        int seconds = 0;
        bool record = false;
    } shown;
};

// The per-tick increment for `speed`; the slowest level's for a speed the start screen does not
// offer.
float acrescimoFor(int speed);
