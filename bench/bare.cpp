// The bare comparison program: the same 360 x 400 window as the game, a timer at the game's rate
// and a loop that waits on the event queue, clears, draws a number of filled rectangles and
// flips. It does nothing else, so the game's whole-process figures can be read against it.
//
//   morvane_bare [--rate N] [--rects N] [--seconds S] [--first-frame]
//
// --rate 0 runs no timer: the first frame is drawn and the program waits, as the start screen
// does. --seconds 0 runs until the window is closed. --first-frame exits after the first flip.

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Options {
    int rate = 30;
    int rects = 4;
    double seconds = 0.0;
    bool firstFrame = false;
};

// Reads the options; false on anything it does not know.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--rate") == 0 && hasValue)
            options.rate = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--rects") == 0 && hasValue)
            options.rects = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--first-frame") == 0)
            options.firstFrame = true;
        else
            return false;
    }
    return options.rate >= 0 && options.rects >= 0 && options.seconds >= 0.0;
}

// One frame like the game's: the clear colour, a status bar, then cells walking over the field.
void drawFrame(int rects, long frame) {
    al_clear_to_color(al_map_rgb(54, 54, 54));
    if (rects > 0)
        al_draw_filled_rectangle(0, 0, 360, 20, al_map_rgb(45, 45, 45));
    for (int i = 1; i < rects; ++i) {
        const long cell = (frame + 7L * i) % (36 * 38);
        const float x = static_cast<float>(cell % 36 * 10);
        const float y = static_cast<float>(20 + cell / 36 * 10);
        al_draw_filled_rectangle(x, y, x + 10, y + 10, al_map_rgb(73, 163, 14));
    }
    al_flip_display();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: morvane_bare [--rate N] [--rects N] [--seconds S] [--first-frame]\n");
        return 2;
    }
    if (!al_init() || !al_init_primitives_addon() || !al_install_keyboard() ||
        !al_install_mouse()) {
        std::fprintf(stderr, "morvane_bare: cannot start Allegro\n");
        return 1;
    }
    ALLEGRO_DISPLAY* display = al_create_display(360, 400);
    if (!display) {
        std::fprintf(stderr, "morvane_bare: cannot open the window\n");
        return 1;
    }
    al_set_window_title(display, "morvane_bare");
    ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
    al_register_event_source(queue, al_get_display_event_source(display));
    al_register_event_source(queue, al_get_keyboard_event_source());

    long frame = 0;
    drawFrame(options.rects, frame++);
    if (options.firstFrame) {
        al_destroy_display(display);
        return 0;
    }

    ALLEGRO_TIMER* timer = nullptr;
    if (options.rate > 0) {
        timer = al_create_timer(1.0 / options.rate);
        al_register_event_source(queue, al_get_timer_event_source(timer));
        al_start_timer(timer);
    }
    // One absolute deadline for the whole run, so an idle run makes a single timed wait.
    ALLEGRO_TIMEOUT deadline;
    al_init_timeout(&deadline, options.seconds);

    bool running = true;
    while (running) {
        ALLEGRO_EVENT event;
        if (options.seconds > 0.0) {
            if (!al_wait_for_event_until(queue, &event, &deadline))
                break;
        } else {
            al_wait_for_event(queue, &event);
        }
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE)
            running = false;
        else if (event.type == ALLEGRO_EVENT_TIMER)
            drawFrame(options.rects, frame++);
    }

    if (timer)
        al_destroy_timer(timer);
    al_destroy_event_queue(queue);
    al_destroy_display(display);
    return 0;
}
