// The window at any size: the size it opens at, the game laid out in it, black around the game,
// and mouse positions taken back to the game's own pixels.

#include "Window.h"
#include "MapColor.h"

#include "Translate.h"

#include <allegro5/allegro_primitives.h>

#include <cstdio>

Window::Window(int scale) : requestedScale(scale < 1 ? 1 : scale) {}

bool Window::open() {
    const int scale = scaleThatFits();
    // Resizable, and told when it needs drawing again, since the game keeps no copy of its
    // screen: uncovered or resized, the screen is drawn anew.
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    display = al_create_display(board::width * scale, board::height * scale);
    if (!display) {
        std::fprintf(stderr, "morvane: %s\n",
                     formatted(_("cannot open the %dx%d window; is DISPLAY set?"),
                               board::width * scale, board::height * scale)
                         .c_str());
        return false;
    }
    return true;
}

void Window::setTitle(const char* title) {
    al_set_window_title(display, title);
}

void Window::setIcon(ALLEGRO_BITMAP* icon) {
    if (icon)
        al_set_display_icon(display, icon);
}

void Window::fitGame() {
    al_set_window_constraints(display, board::width, board::height, 0, 0);
    al_apply_window_constraints(display, true);
    view.fit(al_get_display_width(display), al_get_display_height(display));
    // A window of the game's own size needs nothing more: the library draws it as it is.
    if (!view.isPlain())
        useView();
}

int Window::scaleThatFits() const {
    if (requestedScale == 1)
        return 1;
    // The monitor asked about must be a real one: the one set for new windows, else the first.
    const int adapter = al_get_new_display_adapter() < 0 ? 0 : al_get_new_display_adapter();
    ALLEGRO_MONITOR_INFO monitor;
    if (!al_get_monitor_info(adapter, &monitor))
        return requestedScale;
    const int width = monitor.x2 - monitor.x1;
    const int height = monitor.y2 - monitor.y1;
    const int fits = Viewport::largestScaleWithin(width, height);
    if (requestedScale <= fits)
        return requestedScale;
    // TRANSLATORS: the numbers are the asked scale, the window's width and height it makes, the
    // screen's width and height, and the scale used instead.
    std::fprintf(stderr, "morvane: %s\n",
                 formatted(_("--scale %d makes a %dx%d window, larger than the %dx%d screen; "
                             "using --scale %d"),
                           requestedScale, board::width * requestedScale,
                           board::height * requestedScale, width, height, fits)
                     .c_str());
    return fits;
}

void Window::acknowledgeResize() {
    al_acknowledge_resize(display);
    // The display's own size, which may be newer than the event's.
    view.fit(al_get_display_width(display), al_get_display_height(display));
    // Acknowledging resets the clipping to the whole window: set both again.
    useView();
}

void Window::useView() {
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    al_scale_transform(&transform, static_cast<float>(view.scale()),
                       static_cast<float>(view.scale()));
    al_translate_transform(&transform, static_cast<float>(view.offsetX()),
                           static_cast<float>(view.offsetY()));
    al_use_transform(&transform);
    al_set_clipping_rectangle(view.offsetX(), view.offsetY(), board::width * view.scale(),
                              board::height * view.scale());
}

void Window::flip() {
    if (view.hasBorders())
        paintBorders();
    al_flip_display();
}

void Window::paintBorders() {
    // In window pixels, outside the game's clipping; then back to the game's view.
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    al_use_transform(&identity);
    al_reset_clipping_rectangle();
    const ALLEGRO_COLOR black = mapColor(colors::black);
    for (const WindowBox& border : view.borders())
        if (!border.isEmpty())
            al_draw_filled_rectangle(
                static_cast<float>(border.left), static_cast<float>(border.top),
                static_cast<float>(border.right), static_cast<float>(border.bottom), black);
    useView();
}

std::optional<GamePoint> Window::toGame(int x, int y) const {
    return view.toGame(x, y);
}

ALLEGRO_EVENT_SOURCE* Window::eventSource() {
    return al_get_display_event_source(display);
}

void Window::close() {
    if (display) {
        al_destroy_display(display);
        display = nullptr;
    }
}
