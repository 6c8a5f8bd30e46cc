#pragma once

#include <allegro5/allegro.h>

class Input;

// The timer that steps a game: made when a game starts, stopped while it is paused and when the
// game ends, and destroyed when the next game replaces it or the program ends. The only code that
// touches it.
class GameTimer {
  public:
    GameTimer() = default;
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    // Replaces the previous game's timer with a stopped one of `period` seconds whose ticks
    // `input` hears; false, with no timer, when none could be made.
    bool create(double period, Input& input);
    void start();
    // Stops a running timer; a stopped one is left alone.
    void stop();
    // Destroys the timer, if there is one.
    void destroy();

  private:
    ALLEGRO_TIMER* timer = nullptr;
    Input* input = nullptr; // what hears the ticks, told when the timer goes
    bool running = false;
};
