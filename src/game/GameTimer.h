#pragma once

#include <allegro5/allegro.h>

// The timer that steps a game: made when a game starts, stopped while it is paused and when the
// game ends, and destroyed when the next game replaces it or the program ends. The only code that
// touches it.
class GameTimer {
  public:
    GameTimer() = default;
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    // Replaces the previous game's timer with a stopped one of `period` seconds that ticks into
    // `queue`; false, with no timer, when none could be made.
    bool create(double period, ALLEGRO_EVENT_QUEUE* queue);
    void start();
    // Stops a running timer; a stopped one is left alone.
    void stop();
    // Destroys the timer, if there is one.
    void destroy();
    // True when `event` is a tick of this timer.
    bool ticked(const ALLEGRO_EVENT& event) const;

  private:
    ALLEGRO_TIMER* timer = nullptr;
    bool running = false;
};
