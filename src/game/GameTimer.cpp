/*
 * Ties one Allegro timer's life to the Input that hears it; without a timer, start and stop do
 * nothing.
 */
#include "GameTimer.h"

#include "Input.h"

bool GameTimer::create(double period, Input& hearer) {
    // Comes before `input` is reassigned, so the old timer's own hearer forgets it.
    destroy();
    timer = al_create_timer(period);
    if (!timer)
        return false;
    input = &hearer;
    input->listenToTimer(timer);
    return true;
}

void GameTimer::start() {
    if (timer) {
        al_start_timer(timer);
        running = true;
    }
}

void GameTimer::stop() {
    if (timer && running) {
        al_stop_timer(timer);
        running = false;
    }
}

void GameTimer::destroy() {
    if (timer) {
        al_destroy_timer(timer);
        timer = nullptr;
        running = false;
        input->forgetTimer();
    }
}
