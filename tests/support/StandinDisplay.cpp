// al_clear_keyboard_state is among the library's unstable functions.
#define ALLEGRO_UNSTABLE

// The stand-in's window beyond its first size: new-display flags, size constraints, resizes,
// the monitor, and the transform and clipping that lay the game out in the window.

#include "StandinDisplay.h"
#include "StandinState.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

using standin::detail::failing;
using standin::detail::misuse;
using standin::detail::record;

namespace {

// The state below is shared by all tests in a program. resetDisplaySettings puts every one of
// these variables back, so a new one needs a line there too, or its value leaks into the next
// test.
int newFlags = 0;
int monitorWidth = 3840, monitorHeight = 2160;
int desktopScaleFactor = 1;
bool desktopScaleWasAsked = false;
// Empty means that the display's own full-screen flag decides.
std::optional<bool> shownFullScreenOverride;
bool shownMaximizedNow = false;
bool partCopy = true;
// The size the window takes at the next flip, used once and then cleared.
std::optional<std::pair<int, int>> sizeAfterFlip;
std::vector<std::string> pointerHistory;

// Notes a change of the pointer with the event the program was handling.
void notePointer(bool shown) {
    std::string handling = "start";
    // Searches the recorded calls from the newest back, so the first wait found is the one whose
    // event is being handled. Before any wait the change is put down to "start".
    for (auto call = standin::calls().rbegin(); call != standin::calls().rend(); ++call)
        if (call->name == "al_wait_for_event") {
            handling = standin::describe(*call);
            break;
        }
    pointerHistory.push_back(std::string(shown ? "shown" : "hidden") + " on " + handling);
}

// Hands the display back so that a getter can check it and read a field in one expression. Null is
// tested first because the second test reads through the pointer.
ALLEGRO_DISPLAY* requireLive(ALLEGRO_DISPLAY* display, const char* function) {
    if (!display)
        misuse(std::string(function) + " given a null display");
    if (!display->live)
        misuse(std::string(function) + " given a destroyed display");
    return display;
}

// The transform and the clipping belong to the window's back buffer, as the library's do.
void requireWindow(const char* function) {
    // The functions that use this take no display argument, so the live window is looked up
    // instead of checked with requireLive.
    if (!standin::detail::liveDisplay())
        misuse(std::string(function) + " with no window");
}

} // namespace

namespace standin {

void setMonitor(int width, int height) {
    monitorWidth = width;
    monitorHeight = height;
}

void setDesktopScale(int scale) {
    desktopScaleFactor = scale;
}

void setShownFullScreen(std::optional<bool> shown) {
    shownFullScreenOverride = shown;
}

void setShownMaximized(bool shown) {
    shownMaximizedNow = shown;
}

void offerPartCopy(bool offered) {
    partCopy = offered;
}

// Only notes the size; flipped() applies it. A second call before the flip replaces the first.
void resizeAfterNextFlip(int width, int height) {
    sizeAfterFlip = std::make_pair(width, height);
}

bool isPartial(const Call& flip) {
    return flip.name == "al_flip_display" && flip.text == "parts";
}

std::vector<ShownPart> partsOf(const Call& flip) {
    std::vector<ShownPart> parts;
    if (!isPartial(flip))
        return parts;
    // Four numbers make one part, so eight give two parts. The bound i + 3 leaves out an
    // incomplete group at the end. A flip of the whole window gives an empty list.
    for (std::size_t i = 0; i + 3 < flip.numbers.size(); i += 4)
        parts.push_back({static_cast<int>(flip.numbers[i]), static_cast<int>(flip.numbers[i + 1]),
                         static_cast<int>(flip.numbers[i + 2]),
                         static_cast<int>(flip.numbers[i + 3])});
    return parts;
}

std::vector<Call> flips() {
    return callsNamed("al_flip_display");
}

std::vector<std::string> pointerChanges() {
    return pointerHistory;
}

bool desktopScaleAsked() {
    return desktopScaleWasAsked;
}

bool windowWatched() {
    return detail::windowWatched();
}

WindowSettings windowSettings() {
    WindowSettings settings;
    // Without a display the settings keep their initial values.
    if (const ALLEGRO_DISPLAY* display = detail::latestDisplay()) {
        settings.flags = display->flags;
        settings.minWidth = display->minWidth;
        settings.minHeight = display->minHeight;
        settings.maxWidth = display->maxWidth;
        settings.maxHeight = display->maxHeight;
        settings.constraintsApplied = display->constraintsApplied;
        // The size the program has acknowledged, which can lag behind windowWidth and
        // windowHeight.
        settings.width = display->width;
        settings.height = display->height;
        settings.fullScreen = display->flags & ALLEGRO_FULLSCREEN_WINDOW;
        settings.pointerShown = display->pointerShown;
    }
    return settings;
}

namespace detail {

int desktopScale() {
    // Reading the scale leaves a trace, so that desktopScaleAsked can tell a test whether the
    // program looked at all.
    desktopScaleWasAsked = true;
    return desktopScaleFactor;
}

// The test's override wins over the flag. Without one the answer is still a definite true or
// false, and false when no window is live.
std::optional<bool> shownFullScreen() {
    if (shownFullScreenOverride)
        return shownFullScreenOverride;
    const ALLEGRO_DISPLAY* display = liveDisplay();
    return display && (display->flags & ALLEGRO_FULLSCREEN_WINDOW);
}

bool shownMaximized() {
    return shownMaximizedNow;
}

bool partCopyOffered() {
    return partCopy;
}

void flipped() {
    ALLEGRO_DISPLAY* display = liveDisplay();
    // With no live window the size stays pending for a later flip.
    if (!display || !sizeAfterFlip)
        return;
    // Changes only the window's real size. After resizeAfterNextFlip(500, 600) the program still
    // reads its old width and height until it calls al_acknowledge_resize.
    display->windowWidth = sizeAfterFlip->first;
    display->windowHeight = sizeAfterFlip->second;
    sizeAfterFlip.reset();
}

void resetDisplaySettings() {
    newFlags = 0;
    partCopy = true;
    sizeAfterFlip.reset();
    desktopScaleFactor = 1;
    desktopScaleWasAsked = false;
    shownFullScreenOverride.reset();
    shownMaximizedNow = false;
    pointerHistory.clear();
    monitorWidth = 3840;
    monitorHeight = 2160;
}

int newDisplayFlags() {
    return newFlags;
}

} // namespace detail
} // namespace standin

void al_set_new_display_flags(int flags) {
    // Affects no display that already exists; newDisplayFlags hands the value on.
    newFlags = flags;
}

int al_get_new_display_adapter(void) {
    // This stands for no particular monitor, and al_get_monitor_info treats it as misuse, so a
    // caller has to choose a real adapter before asking for the size.
    return ALLEGRO_DEFAULT_DISPLAY_ADAPTER;
}

// One monitor, as the X server of one screen gives.
int al_get_num_video_adapters(void) {
    if (!standin::detail::systemInstalled())
        misuse("al_get_num_video_adapters before al_install_system succeeded");
    return 1;
}

void al_set_new_display_adapter(int adapter) {
    // Adapter 0 is the single monitor that al_get_num_video_adapters reports.
    if (adapter != ALLEGRO_DEFAULT_DISPLAY_ADAPTER && adapter != 0)
        misuse("al_set_new_display_adapter given an adapter there is not");
    standin::detail::record("al_set_new_display_adapter", {static_cast<double>(adapter)});
}

bool al_get_monitor_info(int adapter, ALLEGRO_MONITOR_INFO* info) {
    if (!standin::detail::systemInstalled())
        misuse("al_get_monitor_info before al_install_system succeeded");
    if (adapter < 0)
        misuse("al_get_monitor_info needs a real adapter, not the default one");
    // A negative adapter is a mistake in the program and was reported above, while one past the
    // last is an ordinary failure. A test can also force the failure. In both cases *info is left
    // untouched.
    if (failing("al_get_monitor_info") || adapter > 0)
        return false;
    *info = ALLEGRO_MONITOR_INFO{0, 0, monitorWidth, monitorHeight};
    return true;
}

bool al_set_window_constraints(ALLEGRO_DISPLAY* display, int min_w, int min_h, int max_w,
                               int max_h) {
    requireLive(display, "al_set_window_constraints");
    // The limits are only stored for windowSettings to show; no resize here is held to them.
    display->minWidth = min_w;
    display->minHeight = min_h;
    display->maxWidth = max_w;
    display->maxHeight = max_h;
    return true;
}

void al_apply_window_constraints(ALLEGRO_DISPLAY* display, bool onoff) {
    requireLive(display, "al_apply_window_constraints");
    display->constraintsApplied = onoff;
}

int al_get_display_width(ALLEGRO_DISPLAY* display) {
    return requireLive(display, "al_get_display_width")->width;
}

int al_get_display_height(ALLEGRO_DISPLAY* display) {
    return requireLive(display, "al_get_display_height")->height;
}

bool al_acknowledge_resize(ALLEGRO_DISPLAY* display) {
    requireLive(display, "al_acknowledge_resize");
    // The one step that brings the size the program sees up to the window's real size after a flip
    // has changed it.
    display->width = display->windowWidth;
    display->height = display->windowHeight;
    record("al_acknowledge_resize");
    return true;
}

void al_identity_transform(ALLEGRO_TRANSFORM* trans) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            trans->m[i][j] = i == j ? 1.0f : 0.0f;
}

// As the library composes them: each step applies after what the transform already does.
void al_scale_transform(ALLEGRO_TRANSFORM* trans, float sx, float sy) {
    // Row 3 holds the translation and is scaled along with the rest. Moving by 10 and then scaling
    // by 2 therefore moves by 20, while scaling first and moving after leaves 10.
    for (int i = 0; i < 4; ++i) {
        trans->m[i][0] *= sx;
        trans->m[i][1] *= sy;
    }
}

void al_translate_transform(ALLEGRO_TRANSFORM* trans, float x, float y) {
    // Added without regard to the scale already there, which is what makes this step apply last.
    trans->m[3][0] += x;
    trans->m[3][1] += y;
}

void al_use_transform(const ALLEGRO_TRANSFORM* trans) {
    requireWindow("al_use_transform");
    // Records the scale in x and y, then the offset in x and y. The other entries are not
    // recorded, so a test would not see a rotation.
    record("al_use_transform", {trans->m[0][0], trans->m[1][1], trans->m[3][0], trans->m[3][1]});
}

void al_set_clipping_rectangle(int x, int y, int width, int height) {
    requireWindow("al_set_clipping_rectangle");
    record("al_set_clipping_rectangle", {static_cast<double>(x), static_cast<double>(y),
                                         static_cast<double>(width), static_cast<double>(height)});
}

void al_reset_clipping_rectangle(void) {
    requireWindow("al_reset_clipping_rectangle");
    record("al_reset_clipping_rectangle");
}

// As under a window manager: the window covers the monitor at once, its size acknowledged
// before the call returns; leaving full screen gives back the size it had.
bool al_set_display_flag(ALLEGRO_DISPLAY* display, int flag, bool onoff) {
    requireLive(display, "al_set_display_flag");
    if (flag != ALLEGRO_FULLSCREEN_WINDOW)
        misuse("al_set_display_flag given a flag other than ALLEGRO_FULLSCREEN_WINDOW");
    // Recorded before the state is compared, so a request that changes nothing still shows up in
    // the calls.
    record("al_set_display_flag FULLSCREEN_WINDOW", {onoff ? 1.0 : 0.0});
    // One saved size serves all displays.
    static int widthBefore = 0, heightBefore = 0;
    const bool wasOn = display->flags & ALLEGRO_FULLSCREEN_WINDOW;
    // Asking for full screen twice must not save the size again, or the monitor's size would
    // replace the window's. A window of 360 by 400 goes to 3840 by 2160 on the default monitor and
    // back to 360 by 400.
    if (onoff && !wasOn) {
        widthBefore = display->width;
        heightBefore = display->height;
        display->flags |= ALLEGRO_FULLSCREEN_WINDOW;
        // Both sizes change together, so no al_acknowledge_resize is needed to see the new one.
        display->width = display->windowWidth = monitorWidth;
        display->height = display->windowHeight = monitorHeight;
    } else if (!onoff && wasOn) {
        display->flags &= ~ALLEGRO_FULLSCREEN_WINDOW;
        display->width = display->windowWidth = widthBefore;
        display->height = display->windowHeight = heightBefore;
    }
    return true;
}

int al_get_display_flags(ALLEGRO_DISPLAY* display) {
    return requireLive(display, "al_get_display_flags")->flags;
}

bool al_show_mouse_cursor(ALLEGRO_DISPLAY* display) {
    requireLive(display, "al_show_mouse_cursor");
    // Every call is noted, even when the pointer is already shown, so the history also reveals
    // needless calls.
    notePointer(true);
    display->pointerShown = true;
    return true;
}

bool al_hide_mouse_cursor(ALLEGRO_DISPLAY* display) {
    requireLive(display, "al_hide_mouse_cursor");
    notePointer(false);
    display->pointerShown = false;
    return true;
}

XID al_get_x_window_id(ALLEGRO_DISPLAY* display) {
    requireLive(display, "al_get_x_window_id");
    // A fixed id, the same for every display; no X window stands behind it.
    return 0x600001;
}

void al_clear_keyboard_state(ALLEGRO_DISPLAY* display) {
    if (!standin::detail::keyboardSource())
        misuse("al_clear_keyboard_state without the keyboard installed");
    // A null display is accepted here, unlike in the other functions that take one, but a
    // destroyed one is not.
    if (display)
        requireLive(display, "al_clear_keyboard_state");
    record("al_clear_keyboard_state");
}
