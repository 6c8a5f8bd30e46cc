// The bare comparison program: the game's window, a timer at the game's rate and a loop that
// waits on the event queue, clears, draws a number of filled rectangles (and, with --texts, the
// status bar's three texts in the game's font) and flips. In a window larger than the game it
// draws the same through a magnifying transform, centred, and paints the black strips around it
// with clipped clears. It does nothing else, so the game's whole-process figures can be read
// against it.
//
//   morvane_bare [--rate N] [--rects N] [--texts] [--size WxH] [--seconds S] [--first-frame]
//                [--marks | --marks-each]
//
// --rate 0 runs no timer: the first frame is drawn and the program waits, as the start screen
// does. --size opens the window at that size instead of the game's 360 x 400. --seconds 0 runs
// until the window is closed. --first-frame exits after the first flip. Like the game, it has
// the software renderer draw without worker threads unless LP_NUM_THREADS is set. --marks colours
// the cells as the body's colours and marks them with the game's own code, gathered and drawn in
// one call as the game draws the body's marks; --marks-each draws each cell's mark with its own
// rectangles instead, for comparison.

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "Marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int gameWidth = 360, gameHeight = 400;

struct Options {
    int rate = 30;
    int rects = 4;
    bool texts = false;
    int width = gameWidth, height = gameHeight;
    double seconds = 0.0;
    bool firstFrame = false;
    enum class Marks { none, gathered, each } marks = Marks::none;
};

// Reads the options; false on anything it does not know.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--rate") == 0 && hasValue)
            options.rate = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--rects") == 0 && hasValue)
            options.rects = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--texts") == 0)
            options.texts = true;
        else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2)
                return false;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--first-frame") == 0)
            options.firstFrame = true;
        else if (std::strcmp(argv[i], "--marks") == 0)
            options.marks = Options::Marks::gathered;
        else if (std::strcmp(argv[i], "--marks-each") == 0)
            options.marks = Options::Marks::each;
        else
            return false;
    }
    return options.rate >= 0 && options.rects >= 0 && options.seconds >= 0.0 &&
           options.width >= gameWidth && options.height >= gameHeight;
}

// Where the game's picture sits in the window: the largest whole scale and centred.
struct Layout {
    int scale, x, y, width, height;

    Layout(int width, int height)
        : scale(std::min(width / gameWidth, height / gameHeight)),
          x((width - gameWidth * scale) / 2), y((height - gameHeight * scale) / 2), width(width),
          height(height) {}

    bool hasBorders() const { return width != gameWidth * scale || height != gameHeight * scale; }
};

// Sets the magnifying transform and the clipping to the game's part of the window.
void useLayout(const Layout& layout) {
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    al_scale_transform(&transform, static_cast<float>(layout.scale),
                       static_cast<float>(layout.scale));
    al_translate_transform(&transform, static_cast<float>(layout.x), static_cast<float>(layout.y));
    al_use_transform(&transform);
    al_set_clipping_rectangle(layout.x, layout.y, gameWidth * layout.scale,
                              gameHeight * layout.scale);
}

// The black strips left, right, above and below the game, each a clipped clear.
void paintBorders(const Layout& layout) {
    const int right = layout.x + gameWidth * layout.scale;
    const int bottom = layout.y + gameHeight * layout.scale;
    const int strips[4][4] = {{0, 0, layout.x, layout.height},
                              {right, 0, layout.width - right, layout.height},
                              {layout.x, 0, right - layout.x, layout.y},
                              {layout.x, bottom, right - layout.x, layout.height - bottom}};
    for (const auto& strip : strips) {
        if (strip[2] <= 0 || strip[3] <= 0)
            continue;
        al_set_clipping_rectangle(strip[0], strip[1], strip[2], strip[3]);
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    al_set_clipping_rectangle(layout.x, layout.y, gameWidth * layout.scale,
                              gameHeight * layout.scale);
}

// One cell: the head's colour, or with marks one of the body's six colours and its mark.
void drawCell(const Options& options, int x, int y, int i) {
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    if (options.marks == Options::Marks::none) {
        al_draw_filled_rectangle(left, top, left + 10, top + 10, al_map_rgb(73, 163, 14));
        return;
    }
    const Color fill = marks::table[i % 6].fill;
    al_draw_filled_rectangle(left, top, left + 10, top + 10,
                             al_map_rgb(static_cast<unsigned char>(fill.red),
                                        static_cast<unsigned char>(fill.green),
                                        static_cast<unsigned char>(fill.blue)));
    if (options.marks == Options::Marks::gathered)
        marks::gather(fill, x, y);
    else
        marks::draw(fill, x, y);
}

// One frame like the game's: the clear colour, a status bar with its texts, then cells walking
// over the field.
void drawFrame(const Options& options, const Layout& layout, ALLEGRO_FONT* font, long frame) {
    al_clear_to_color(al_map_rgb(54, 54, 54));
    if (options.rects > 0)
        al_draw_filled_rectangle(0, 0, 360, 20, al_map_rgb(45, 45, 45));
    if (font) {
        const ALLEGRO_COLOR text = al_map_rgb(255, 255, 255);
        const long second = frame / std::max(options.rate, 1);
        al_draw_textf(font, text, 10, 4, 0, "SCORE  %ld", frame / 8);
        if (second % 2 == 1)
            al_draw_textf(font, text, 144, 4, 0, "RECORD  %i", 42);
        al_draw_textf(font, text, 288, 4, 0, "%ld:%02ld", 2 - second / 60 % 3, 59 - second % 60);
    }
    for (int i = 1; i < options.rects; ++i) {
        const long cell = (frame + 7L * i) % (36 * 38);
        const int x = static_cast<int>(cell % 36 * 10);
        const int y = static_cast<int>(20 + cell / 36 * 10);
        drawCell(options, x, y, i);
    }
    if (options.marks == Options::Marks::gathered)
        marks::drawGathered();
    if (layout.hasBorders())
        paintBorders(layout);
    al_flip_display();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: morvane_bare [--rate N] [--rects N] [--texts] [--size WxH] "
                             "[--seconds S] [--first-frame] [--marks | --marks-each]\n");
        return 2;
    }
    setenv("LP_NUM_THREADS", "0", 0);
    if (!al_init() || !al_init_primitives_addon() || !al_init_font_addon() ||
        !al_init_ttf_addon() || !al_install_keyboard() || !al_install_mouse()) {
        std::fprintf(stderr, "morvane_bare: cannot start Allegro\n");
        return 1;
    }
    ALLEGRO_DISPLAY* display = al_create_display(options.width, options.height);
    if (!display) {
        std::fprintf(stderr, "morvane_bare: cannot open the window\n");
        return 1;
    }
    al_set_window_title(display, "morvane_bare");
    ALLEGRO_FONT* font = nullptr;
    if (options.texts && !(font = al_load_ttf_font("TPBAFK-Regular.otf", 12, 0))) {
        std::fprintf(stderr, "morvane_bare: cannot load TPBAFK-Regular.otf\n");
        return 1;
    }
    const Layout layout(options.width, options.height);
    if (layout.scale != 1 || layout.hasBorders())
        useLayout(layout);
    ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
    al_register_event_source(queue, al_get_display_event_source(display));
    al_register_event_source(queue, al_get_keyboard_event_source());

    long frame = 0;
    drawFrame(options, layout, font, frame++);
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
            drawFrame(options, layout, font, frame++);
    }

    if (timer)
        al_destroy_timer(timer);
    if (font)
        al_destroy_font(font);
    al_destroy_event_queue(queue);
    al_destroy_display(display);
    return 0;
}
