#include "GameTimer.h"

bool GameTimer::create(double period, ALLEGRO_EVENT_QUEUE* queue) {
    destroy();
    timer = al_create_timer(period);
    if (!timer)
        return false;
    al_register_event_source(queue, al_get_timer_event_source(timer));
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
    }
}

bool GameTimer::ticked(const ALLEGRO_EVENT& event) const {
    return timer && event.type == ALLEGRO_EVENT_TIMER &&
           event.any.source == al_get_timer_event_source(timer);
}
