// The stand-in's library objects: the system and its add-ons, the window, pictures, the font,
// the event queue, timers and user event sources. Each creation is recorded and can be made to
// fail; each object is kept after its destruction so that a second destruction or a later use is
// caught.

#include "StandinState.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>

using standin::detail::damaged;
using standin::detail::failing;
using standin::detail::misuse;
using standin::detail::record;

namespace {

// Set by al_install_system and checked by requireSystem; the two flags below decide whether
// keyboardSource and mouseSource give a source or null.
bool systemUp = false;
bool mouse = false;
bool keyboard = false;
// The address is the source's identity: queues compare source pointers, so one object each has to
// serve for the whole run.
ALLEGRO_EVENT_SOURCE keyboardEvents{};
ALLEGRO_EVENT_SOURCE mouseEvents{};

// Each vector holds its objects by pointer, so the raw pointers given to the program stay valid
// when the vector grows. Destroying an object only clears its live flag; the memory goes in
// resetObjects. Creation order is kept too, as latestDisplay and currentTimer depend on the newest
// being last.
std::vector<std::unique_ptr<ALLEGRO_DISPLAY>> displays;
std::vector<std::unique_ptr<ALLEGRO_BITMAP>> bitmaps;
std::vector<std::unique_ptr<ALLEGRO_FONT>> fonts;
std::vector<std::unique_ptr<ALLEGRO_EVENT_QUEUE>> queues;
std::vector<std::unique_ptr<ALLEGRO_TIMER>> timers;
// User event sources belong to the program; these are the ones initialised and not destroyed.
std::vector<const ALLEGRO_EVENT_SOURCE*> userSources;
// As the library's, the default: video bitmaps while there is a window.
int newBitmapFlags = ALLEGRO_CONVERT_BITMAP;

void requireSystem(const char* function) {
    if (!systemUp)
        misuse(std::string(function) + " before al_install_system succeeded");
}

// Records an add-on's or device's installation; false when it was made to fail.
bool install(const char* function) {
    // The check comes first and the failure last, so an installation made to fail still appears in
    // the log, while one made too early is reported before it is recorded.
    requireSystem(function);
    record(function);
    return !failing(function);
}

// Ten significant digits without trailing zeros: a period of 1.0 / 60 reads "0.01666666667" and
// 0.5 reads "0.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

template <typename Object>
Object* keep(std::vector<std::unique_ptr<Object>>& objects, std::unique_ptr<Object> object) {
    objects.push_back(std::move(object));
    // Read back from the vector because `object` was emptied by the move.
    return objects.back().get();
}

// Marks an object destroyed; destroying it again is the misuse the library would crash on.
template <typename Object>
void destroy(Object* object, const char* function, const std::string& what) {
    // Reading the flag after destruction is valid only because the object stays in its vector
    // until resetObjects.
    if (!object->live)
        misuse(std::string(function) + " given the already destroyed " + what);
    object->live = false;
}

} // namespace

namespace standin {

// Grouped by kind, and by age within a kind, not in the overall order of creation. An empty list
// means the program has destroyed everything it was given.
std::vector<std::string> liveObjects() {
    std::vector<std::string> live;
    for (const auto& display : displays)
        if (display->live)
            live.push_back("display " + std::to_string(display->width) + "x" +
                           std::to_string(display->height));
    for (const auto& queue : queues)
        if (queue->live)
            live.push_back("event queue");
    // A leftover is passed over because al_load_bitmap returned null for it: the program has no
    // pointer with which to destroy it.
    for (const auto& bitmap : bitmaps)
        if (bitmap->live && !bitmap->leftover)
            live.push_back("bitmap " + bitmap->file + (bitmap->memory ? " (memory)" : ""));
    for (const auto& font : fonts)
        if (font->live)
            live.push_back("font " + font->file + " " + std::to_string(font->size));
    for (const auto& timer : timers)
        if (timer->live)
            live.push_back("timer " + number(timer->period));
    // These have no live flag: al_destroy_user_event_source erases the entry, so whatever is still
    // listed counts.
    for (std::size_t i = 0; i < userSources.size(); ++i)
        live.push_back("user event source");
    return live;
}

namespace detail {

// Oldest first. copyToOthers uses this to pass an event on, so a destroyed queue gets no more
// copies.
std::vector<ALLEGRO_EVENT_QUEUE*> liveQueues() {
    std::vector<ALLEGRO_EVENT_QUEUE*> live;
    for (const auto& queue : queues)
        if (queue->live)
            live.push_back(queue.get());
    return live;
}

// The oldest window still open. With none, sourceOf finds no source for a scripted window event
// and the event is dropped.
ALLEGRO_DISPLAY* liveDisplay() {
    for (const auto& display : displays)
        if (display->live)
            return display.get();
    return nullptr;
}

// Unlike liveDisplay, this may be a window that is already destroyed, so check its live flag
// before treating it as open.
ALLEGRO_DISPLAY* latestDisplay() {
    return displays.empty() ? nullptr : displays.back().get();
}

ALLEGRO_TIMER* currentTimer() {
    // Searches from the newest back: with timers A and then B, scripted ticks belong to B, and go
    // back to A once B is destroyed.
    for (auto timer = timers.rbegin(); timer != timers.rend(); ++timer)
        if ((*timer)->live)
            return timer->get();
    return nullptr;
}

// Null until the keyboard is installed. Registering that null is then a misuse, and scripted key
// events are dropped for want of a source.
ALLEGRO_EVENT_SOURCE* keyboardSource() {
    return keyboard ? &keyboardEvents : nullptr;
}
ALLEGRO_EVENT_SOURCE* mouseSource() {
    return mouse ? &mouseEvents : nullptr;
}
bool systemInstalled() {
    return systemUp;
}

bool isUserSource(const ALLEGRO_EVENT_SOURCE* source) {
    return std::find(userSources.begin(), userSources.end(), source) != userSources.end();
}

// Frees the objects themselves, so a pointer obtained before the reset must not be used after it.
// User sources are merely forgotten, since their memory is the program's.
void resetObjects() {
    systemUp = mouse = keyboard = false;
    displays.clear();
    bitmaps.clear();
    fonts.clear();
    queues.clear();
    timers.clear();
    userSources.clear();
    newBitmapFlags = ALLEGRO_CONVERT_BITMAP;
}

} // namespace detail
} // namespace standin

bool al_install_system(int version, int (*)(void (*)(void))) {
    record("al_install_system", {static_cast<double>(version)});
    // Assigned on each call, so a later call that is made to fail takes the system down again for
    // requireSystem.
    systemUp = !failing("al_install_system");
    return systemUp;
}

bool al_init_image_addon(void) {
    return install("al_init_image_addon");
}
bool al_init_primitives_addon(void) {
    return install("al_init_primitives_addon");
}
bool al_init_font_addon(void) {
    return install("al_init_font_addon");
}
bool al_init_ttf_addon(void) {
    return install("al_init_ttf_addon");
}

bool al_install_mouse(void) {
    // The result is kept as well as returned: a failed installation leaves mouseSource null.
    mouse = install("al_install_mouse");
    return mouse;
}

bool al_install_keyboard(void) {
    keyboard = install("al_install_keyboard");
    return keyboard;
}

ALLEGRO_DISPLAY* al_create_display(int w, int h) {
    requireSystem("al_create_display");
    record("al_create_display", {static_cast<double>(w), static_cast<double>(h)});
    if (failing("al_create_display"))
        return nullptr;
    auto display = std::make_unique<ALLEGRO_DISPLAY>();
    // Two sizes start equal and may part later: a scripted resize, when served, changes the
    // window's size alone and leaves width and height as they were.
    display->width = display->windowWidth = w;
    display->height = display->windowHeight = h;
    // Read at creation, so the new-display flags have to be set before this call to count.
    display->flags = standin::detail::newDisplayFlags();
    return keep(displays, std::move(display));
}

void al_destroy_display(ALLEGRO_DISPLAY* display) {
    if (!display)
        return;
    // The library turns each of the window's bitmaps into a memory one, and waits for ever to
    // lock one that is locked already.
    for (const auto& bitmap : bitmaps)
        if (bitmap->leftover && !bitmap->memory)
            misuse("al_destroy_display would never return: the half-loaded video bitmap of " +
                   bitmap->file + " is still locked");
    // The watcher would take the program's own closing for another program's doing.
    if (standin::detail::windowWatched())
        misuse("al_destroy_display while the window is still watched for its destruction");
    // Marked before it is recorded, so a second destruction is reported without adding a line to
    // the log.
    destroy(display, "al_destroy_display", "display");
    record("al_destroy_display");
}

static void requireLive(ALLEGRO_DISPLAY* display, const char* function) {
    if (!display)
        misuse(std::string(function) + " given a null display");
    if (!display->live)
        misuse(std::string(function) + " given a destroyed display");
}

void al_set_window_title(ALLEGRO_DISPLAY* display, const char* title) {
    requireLive(display, "al_set_window_title");
    record("al_set_window_title", {}, title);
}

void al_set_display_icon(ALLEGRO_DISPLAY* display, ALLEGRO_BITMAP* icon) {
    requireLive(display, "al_set_display_icon");
    if (!icon)
        misuse("al_set_display_icon given a null bitmap");
    if (!icon->live)
        misuse("al_set_display_icon given the destroyed bitmap " + icon->file);
    record("al_set_display_icon", {}, icon->file);
}

ALLEGRO_EVENT_SOURCE* al_get_display_event_source(ALLEGRO_DISPLAY* display) {
    requireLive(display, "al_get_display_event_source");
    // sourceOf returns this same address for the live window's events, which is how a queue that
    // registered it is found to hear them.
    return &display->source;
}

int al_get_new_bitmap_flags(void) {
    return newBitmapFlags;
}

void al_set_new_bitmap_flags(int flags) {
    // Takes effect at the next al_load_bitmap or al_convert_bitmap; bitmaps that exist already
    // keep their kind.
    newBitmapFlags = flags;
}

// What a bitmap created now would be: a memory bitmap when asked for or without a window.
static bool makesMemoryBitmaps() {
    // Tests the one bit, so other flags make no difference. With the default flags a picture
    // loaded before the window opens is a memory bitmap, and one loaded after is a video bitmap.
    return (newBitmapFlags & ALLEGRO_MEMORY_BITMAP) != 0 || !standin::detail::liveDisplay();
}

ALLEGRO_BITMAP* al_load_bitmap(const char* filename) {
    requireSystem("al_load_bitmap");
    record("al_load_bitmap", {}, filename);
    // A failing file leaves no object behind, whereas a damaged one, below, returns null too but
    // leaves a bitmap in the list.
    if (failing(filename))
        return nullptr;
    auto bitmap = std::make_unique<ALLEGRO_BITMAP>();
    bitmap->file = filename;
    bitmap->memory = makesMemoryBitmaps();
    if (damaged(filename)) {
        // Kept so that al_destroy_display can find it. It matters there only if it was a video
        // bitmap: the same damaged file loaded as a memory bitmap does not block the closing.
        bitmap->leftover = true;
        keep(bitmaps, std::move(bitmap));
        return nullptr;
    }
    return keep(bitmaps, std::move(bitmap));
}

void al_convert_bitmap(ALLEGRO_BITMAP* bitmap) {
    if (!bitmap)
        misuse("al_convert_bitmap given a null bitmap");
    if (!bitmap->live)
        misuse("al_convert_bitmap given the destroyed bitmap " + bitmap->file);
    record("al_convert_bitmap", {}, bitmap->file);
    // Decided afresh from the present flags and window, so it works both ways: a memory bitmap
    // becomes a video one once a window is open, and the reverse when the memory flag is set.
    bitmap->memory = makesMemoryBitmaps();
}

void al_destroy_bitmap(ALLEGRO_BITMAP* bitmap) {
    if (!bitmap)
        return;
    // The file's name can still be read for the message on a second destruction, as the bitmap is
    // kept.
    destroy(bitmap, "al_destroy_bitmap", "bitmap " + bitmap->file);
    record("al_destroy_bitmap", {}, bitmap->file);
}

ALLEGRO_FONT* al_load_font(const char* filename, int size, int flags) {
    requireSystem("al_load_font");
    // The flags are only logged; the size is what the measurements below are worked out from.
    record("al_load_font", {static_cast<double>(size), static_cast<double>(flags)}, filename);
    if (failing(filename))
        return nullptr;
    auto font = std::make_unique<ALLEGRO_FONT>();
    font->file = filename;
    font->size = size;
    return keep(fonts, std::move(font));
}

int al_get_font_line_height(const ALLEGRO_FONT* font) {
    if (!font)
        misuse("al_get_font_line_height given a null font");
    if (!font->live)
        misuse("al_get_font_line_height given the destroyed font " + font->file);
    return damaged(font->file) ? 0 : font->size + 3;
}

void al_get_text_dimensions(const ALLEGRO_FONT* font, const char* text, int* bbx, int* bby,
                            int* bbw, int* bbh) {
    if (!font)
        misuse("al_get_text_dimensions given a null font");
    if (!font->live)
        misuse("al_get_text_dimensions given the destroyed font " + font->file);
    // Sizes are made up from the font's size and the text's length in bytes, so a character of
    // several bytes counts several times. "Score" at size 20 is 5 * 20 / 2 = 50 wide and 15 high,
    // starting 3 down; a damaged font gives all zeros. The division drops the half: 3 bytes at
    // size 15 are 22 wide.
    const bool drawable = !damaged(font->file);
    *bbx = 0;
    *bby = drawable ? 3 : 0;
    *bbw = drawable ? static_cast<int>(std::strlen(text)) * font->size / 2 : 0;
    *bbh = drawable ? font->size - 5 : 0;
}

void al_destroy_font(ALLEGRO_FONT* font) {
    if (!font)
        return;
    destroy(font, "al_destroy_font", "font " + font->file);
    record("al_destroy_font", {}, font->file);
}

ALLEGRO_EVENT_QUEUE* al_create_event_queue(void) {
    requireSystem("al_create_event_queue");
    record("al_create_event_queue");
    if (failing("al_create_event_queue"))
        return nullptr;
    // The new queue gets an event only if its source was registered with it: al_wait_for_event
    // drops scripted events from other sources.
    return keep(queues, std::make_unique<ALLEGRO_EVENT_QUEUE>());
}

void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE* queue) {
    // Null is a misuse here, while destroying a null display, bitmap, font or timer does nothing.
    if (!queue)
        misuse("al_destroy_event_queue given a null queue");
    destroy(queue, "al_destroy_event_queue", "event queue");
    record("al_destroy_event_queue");
}

ALLEGRO_TIMER* al_create_timer(double speed_secs) {
    requireSystem("al_create_timer");
    record("al_create_timer", {speed_secs});
    if (failing("al_create_timer"))
        return nullptr;
    auto timer = std::make_unique<ALLEGRO_TIMER>();
    // In seconds. An ordinary scripted tick moves the library's clock on by this much when it is
    // served.
    timer->period = speed_secs;
    return keep(timers, std::move(timer));
}

static void requireLive(ALLEGRO_TIMER* timer, const char* function) {
    if (!timer)
        misuse(std::string(function) + " given a null timer");
    if (!timer->live)
        misuse(std::string(function) + " given a destroyed timer");
}

void al_destroy_timer(ALLEGRO_TIMER* timer) {
    if (!timer)
        return;
    // Leaves `running` alone; currentTimer skips the timer because it is no longer live, so it
    // ticks no more.
    destroy(timer, "al_destroy_timer", "timer");
    record("al_destroy_timer", {timer->period});
}

void al_start_timer(ALLEGRO_TIMER* timer) {
    requireLive(timer, "al_start_timer");
    // Ticks come from the script, not from real time: this flag only decides whether a scripted
    // tick is served or dropped.
    timer->running = true;
    record("al_start_timer", {timer->period});
}

void al_stop_timer(ALLEGRO_TIMER* timer) {
    requireLive(timer, "al_stop_timer");
    // A tick scripted as made meanwhile may still arrive after this, because it goes by whether
    // the timer ran when the previous event was taken.
    timer->running = false;
    record("al_stop_timer", {timer->period});
}

double al_get_timer_speed(const ALLEGRO_TIMER* timer) {
    // The cast only suits requireLive's parameter; nothing is changed through it.
    requireLive(const_cast<ALLEGRO_TIMER*>(timer), "al_get_timer_speed");
    return timer->period;
}

ALLEGRO_EVENT_SOURCE* al_get_timer_event_source(ALLEGRO_TIMER* timer) {
    requireLive(timer, "al_get_timer_event_source");
    return &timer->source;
}

ALLEGRO_EVENT_SOURCE* al_get_keyboard_event_source(void) {
    return standin::detail::keyboardSource();
}

ALLEGRO_EVENT_SOURCE* al_get_mouse_event_source(void) {
    return standin::detail::mouseSource();
}

void al_init_user_event_source(ALLEGRO_EVENT_SOURCE* source) {
    if (!source)
        misuse("al_init_user_event_source given a null source");
    if (standin::detail::isUserSource(source))
        misuse("al_init_user_event_source given a source that is initialised already");
    record("al_init_user_event_source");
    // Only the address is kept, so the program must not move or free the source before destroying
    // it.
    userSources.push_back(source);
}

void al_destroy_user_event_source(ALLEGRO_EVENT_SOURCE* source) {
    if (!source || !standin::detail::isUserSource(source))
        misuse("al_destroy_user_event_source given a source that is not initialised");
    // A watcher emits through a user source, and al_emit_user_event rejects one that is no longer
    // listed. The program therefore has to end both of these watches before it destroys the
    // source.
    if (standin::detail::sessionWatcher())
        misuse("al_destroy_user_event_source while the session signals' watcher may still emit");
    if (standin::detail::padNodeWatcher())
        misuse("al_destroy_user_event_source while the watch on the pads' nodes may still emit");
    record("al_destroy_user_event_source");
    // The search cannot miss, as isUserSource found the same address above.
    userSources.erase(std::find(userSources.begin(), userSources.end(), source));
}

// The library's configuration, as read from its files: the stand-in's has no values.
struct ALLEGRO_CONFIG {};

ALLEGRO_CONFIG* al_get_system_config(void) {
    requireSystem("al_get_system_config");
    // One shared object, never null, so its address passes the check in al_get_config_value.
    static ALLEGRO_CONFIG config;
    return &config;
}

const char* al_get_config_value(const ALLEGRO_CONFIG* config, const char*, const char*) {
    if (!config)
        misuse("al_get_config_value given a null configuration");
    // Null is how the library reports a value that is not set, so the program takes its own
    // default whatever section and key it asks for.
    return nullptr;
}
