// The window at any size: the size it opens at, full screen, the game laid out in it, black
// around the game, the pointer, and mouse positions taken back to the game's own pixels.

#include "Window.h"
#include "MapColor.h"
#include "NativeWindow.h"

#include "DisplayLoss.h"
#include "PartCopy.h"
#include "WholeNumber.h"
#include "XDesktop.h"

#include "Translate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The screen that DISPLAY names ("host:0.1" names screen 1), 0 when it names none, and nothing
// when what follows the dot is not a whole number a screen can have: Xlib would take "-1" or
// a number too large for it as a screen and crash the library later.
std::optional<int> screenInDisplayName() {
    const char* name = std::getenv("DISPLAY");
    const char* colon = name ? std::strrchr(name, ':') : nullptr;
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    if (!dot)
        return 0;
    return wholeNumberIn(dot + 1, 0, std::numeric_limits<int>::max());
}

} // namespace

Window::Window(const WindowPlan& plan) : plan(plan) {
    if (this->plan.scale && *this->plan.scale < 1)
        this->plan.scale = 1;
}

bool Window::open() {
    const bool screenKnown = useScreenAskedFor();
    monitor = monitorSize();
    windowed = before = firstSize();
    // Resizable, and told when it needs drawing again, since the game keeps no copy of its
    // screen: uncovered or resized, the screen is drawn anew.
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    // A screen that cannot be is refused as a missing one is.
    if (screenKnown)
        display = al_create_display(windowed.width, windowed.height);
    if (!display) {
        std::fprintf(stderr, "morvane: %s\n",
                     formatted(_("cannot open the %dx%d window; is DISPLAY set?"), windowed.width,
                               windowed.height)
                         .c_str());
        return false;
    }
    // Asked of the driver, never assumed: without it every frame is shown whole.
    partCopy = findPartCopy();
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
    layOut();
}

void Window::showAsPlanned() {
    // Before anything is drawn or any game's timer runs: the call waits for the window manager,
    // and ticks that queued meanwhile would step a game for nothing. Where no window manager
    // answers, the window stays as it is and the game is laid out in that.
    if (plan.fullScreen) {
        goFullScreen();
        layOut();
    } else if (plan.maximized) {
        // Nothing waits for this: the window manager's answer comes as a resize.
        askToMaximize(nativeWindowOf(display));
    }
}

void Window::goFullScreen() {
    if (!(al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW))
        switchFullScreen();
}

void Window::switchFullScreen() {
    // The library asks the window manager to toggle what it shows, whatever the library's own
    // flag says, which the window manager may have changed behind its back: asking for the
    // opposite of that flag is always heard.
    al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW,
                        !(al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW));
    // The renderer takes the window's new size only at the next flip: until then it would draw
    // into the old size's corner. The flip shows black, not what was on the screen there.
    al_clear_to_color(mapColor(colors::black));
    al_flip_display();
    // The screen is black now: no game frame's changes alone can follow it.
    shownKnown = false;
    rendered.reset();
    ++layout;
}

void Window::toggleFullScreen() {
    if (!display)
        return;
    // A maximised window's own size is the one it had before.
    const WindowState shown = state();
    if (!shown.fullScreen && !shown.maximized)
        windowed = {al_get_display_width(display), al_get_display_height(display)};
    switchFullScreen();
    // Whatever size it is now, the game's view is set anew: at the game's own size too, where
    // a full screen's magnifying transform would otherwise stay.
    fitView(al_get_display_width(display), al_get_display_height(display));
    useView();
}

void Window::layOut() {
    fitView(al_get_display_width(display), al_get_display_height(display));
    // A window of the game's own size needs nothing more: the library draws it as it is.
    if (!view.isPlain())
        useView();
}

bool Window::useScreenAskedFor() {
    // On an X server of several screens the library knows each as an adapter of the same number,
    // but opens every window on the first unless told otherwise.
    const std::optional<int> screen = screenInDisplayName();
    if (!screen)
        return false;
    if (*screen > 0 && *screen < al_get_num_video_adapters())
        al_set_new_display_adapter(*screen);
    return true;
}

std::optional<WindowSize> Window::monitorSize() const {
    // The monitor asked about must be a real one: the one set for new windows, else the first.
    const int adapter = al_get_new_display_adapter() < 0 ? 0 : al_get_new_display_adapter();
    ALLEGRO_MONITOR_INFO info;
    if (!al_get_monitor_info(adapter, &info))
        return std::nullopt;
    return WindowSize{info.x2 - info.x1, info.y2 - info.y1};
}

WindowSize Window::firstSize() const {
    if (plan.scale) {
        const int scale = scaleThatFits(*plan.scale, true);
        return {board::width * scale, board::height * scale};
    }
    if (plan.size) {
        // Never smaller than the game, nor larger than this monitor: it may be another one now.
        WindowSize size = *plan.size;
        if (size.width <= 0 || size.height <= 0) {
            const int scale = scaleThatFits(desktopScale(), false);
            size = {size.width > 0 ? size.width : board::width * scale,
                    size.height > 0 ? size.height : board::height * scale};
        }
        if (monitor) {
            size.width = std::min(size.width, monitor->width);
            size.height = std::min(size.height, monitor->height);
        }
        return {std::max(size.width, board::width), std::max(size.height, board::height)};
    }
    const int scale = scaleThatFits(desktopScale(), false);
    return {board::width * scale, board::height * scale};
}

int Window::scaleThatFits(int scale, bool asked) const {
    if (scale == 1 || !monitor)
        return scale;
    const int fits = Viewport::largestScaleWithin(monitor->width, monitor->height);
    if (scale <= fits)
        return scale;
    // The desktop's own scale is made to fit without a word: the player asked for nothing.
    if (asked)
        // TRANSLATORS: the numbers are the asked scale, the window's width and height it makes,
        // the screen's width and height, and the scale used instead.
        std::fprintf(stderr, "morvane: %s\n",
                     formatted(_("--scale %d makes a %dx%d window, larger than the %dx%d screen; "
                                 "using --scale %d"),
                               scale, board::width * scale, board::height * scale, monitor->width,
                               monitor->height, fits)
                         .c_str());
    return fits;
}

void Window::watchForDestruction() {
    watchWindow(nativeWindowOf(display));
}

void Window::acknowledgeResize() {
    al_acknowledge_resize(display);
    // The display's own size, which may be newer than the event's.
    const WindowSize now{al_get_display_width(display), al_get_display_height(display)};
    fitView(now.width, now.height);
    if (isOwnSize(now) && (now.width != windowed.width || now.height != windowed.height)) {
        before = windowed;
        windowed = now;
    }
    // Acknowledging resets the clipping to the whole window: set both again.
    useView();
}

bool Window::isOwnSize(const WindowSize& now) const {
    // A window manager mostly says it has maximised the window before it gives the new size;
    // state() mends what one that says it later leaves here.
    if (isShownMaximized(nativeWindowOf(display)).value_or(false))
        return false;
    // A window the size of the monitor is full screen; any other size is one to come back to.
    return !monitor || now.width != monitor->width || now.height != monitor->height;
}

void Window::useView() {
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    al_scale_transform(&transform, static_cast<float>(view.scale()),
                       static_cast<float>(view.scale()));
    al_translate_transform(&transform, static_cast<float>(view.offsetX()),
                           static_cast<float>(view.offsetY()));
    al_use_transform(&transform);
    clipToGame();
}

void Window::clipToGame() {
    al_set_clipping_rectangle(view.offsetX(), view.offsetY(), view.shownWidth(),
                              view.shownHeight());
}

void Window::fitView(int width, int height) {
    view.fit(width, height);
    ++layout;
}

void Window::flip() {
    // Only before a whole frame: between frames that show their changes alone nothing is
    // swapped, so the back buffer and the screen keep the borders.
    if (view.hasBorders())
        paintBorders();
    al_flip_display();
    shownKnown = false;
    // The window manager may resize the window at any time; the renderer takes whatever size
    // the window has at its first drawing after the swap, which the layout may not know yet.
    rendered = partCopy ? takeDrawableSize(nativeWindowOf(display)) : std::nullopt;
}

void Window::showFrame(const FrameContent& drawn) {
    if (canShowChangesOnly())
        showChanges(drawn);
    else
        flip();
    shown = drawn;
    shownKnown = true;
    shownLayout = layout;
}

bool Window::canShowChangesOnly() const {
    // A shrunk game's pixels do not fall on whole blocks; a display or a back buffer whose size
    // is not the layout's has been resized under it, and a copy could reach beyond the drawable.
    return partCopy && shownKnown && shownLayout == layout && view.isWholeScale() &&
           al_get_display_width(display) == view.windowWidth() &&
           al_get_display_height(display) == view.windowHeight() && rendered &&
           rendered->width == view.windowWidth() && rendered->height == view.windowHeight();
}

void Window::showChanges(const FrameContent& drawn) {
    changes.clear();
    drawn.changesSince(shown, changes);
    parts.clear();
    for (const GameBox& box : changes)
        parts.add(view.toWindow(box));
    parts.merge();
    // Within the drawable: the layout is its size.
    rects.clear();
    for (const WindowBox& box : parts.boxes()) {
        const int left = std::max(box.left, 0), top = std::max(box.top, 0);
        const int right = std::min(box.right, view.windowWidth());
        const int bottom = std::min(box.bottom, view.windowHeight());
        if (right > left && bottom > top)
            rects.push_back({left, top, right - left, bottom - top});
    }
    copyParts(rects.data(), static_cast<int>(rects.size()), view.windowHeight());
}

void Window::paintBorders() {
    // Each strip is a clear clipped to it, in window pixels whatever the transform: the software
    // renderer fills a clear as plain memory, where it blends a filled rectangle pixel by pixel,
    // which costs a large window most of its frame. Then the clipping is the game's again.
    const ALLEGRO_COLOR black = mapColor(colors::black);
    for (const WindowBox& border : view.borders())
        if (!border.isEmpty()) {
            al_set_clipping_rectangle(border.left, border.top, border.right - border.left,
                                      border.bottom - border.top);
            al_clear_to_color(black);
        }
    clipToGame();
}

std::optional<GamePoint> Window::toGame(int x, int y) const {
    return view.toGame(x, y);
}

void Window::showPointer(bool shown) {
    if (!display || shown == pointerShown)
        return;
    if (shown)
        al_show_mouse_cursor(display);
    else
        al_hide_mouse_cursor(display);
    pointerShown = shown;
}

WindowState Window::state() const {
    WindowState state;
    state.windowed = windowed;
    if (!display)
        return state;
    // The window manager may have made the window full screen, or taken it back, without the
    // library's flag knowing: its own word counts first.
    const unsigned long native = nativeWindowOf(display);
    state.fullScreen = isShownFullScreen(native).value_or(
        (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0);
    state.maximized = !state.fullScreen && isShownMaximized(native).value_or(false);
    const WindowSize now{al_get_display_width(display), al_get_display_height(display)};
    if (!state.fullScreen && !state.maximized)
        state.windowed = now;
    // A window manager that gave the maximised size before it said so has had it taken for the
    // window's own: the size before it is.
    if (state.maximized && now.width == windowed.width && now.height == windowed.height)
        state.windowed = before;
    return state;
}

ALLEGRO_EVENT_SOURCE* Window::eventSource() {
    return al_get_display_event_source(display);
}

void Window::close() {
    if (display) {
        // The game's own closing is no loss.
        stopWatchingWindow();
        al_destroy_display(display);
        display = nullptr;
        pointerShown = true;
    }
}
