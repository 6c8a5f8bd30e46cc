#pragma once

// Shared between the stand-in's own files: the objects it hands out and the helpers that record
// calls and report misuse. Not for tests.

#include "AllegroStandin.h"

#include <allegro5/allegro_font.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The stand-in's versions of the library's opaque types. An event source comes first where there
// is one, as in the library, so an event's source and its object share an address.
struct ALLEGRO_DISPLAY {
    ALLEGRO_EVENT_SOURCE source{};
    int width = 0, height = 0;
    bool live = true;
    int flags = 0; // the new-display flags it was created with
    // The size the window system has given the window; the display takes it when a resize is
    // acknowledged.
    int windowWidth = 0, windowHeight = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool constraintsApplied = false;
    bool pointerShown = true;
};

struct ALLEGRO_TIMER {
    ALLEGRO_EVENT_SOURCE source{};
    double period = 0;
    bool running = false;
    bool live = true;
    std::int64_t count = 0;
};

struct ALLEGRO_EVENT_QUEUE {
    std::vector<const ALLEGRO_EVENT_SOURCE*> sources;
    bool live = true;
    // Events already served to another queue that this one hears too, each with its
    // description, served before anything new.
    std::deque<std::pair<ALLEGRO_EVENT, std::string>> pending;
};

struct ALLEGRO_BITMAP {
    std::string file;
    bool live = true;
    bool memory = false;   // a memory bitmap, not one of the window's
    bool leftover = false; // half-loaded from a damaged file, locked, never handed out
};

struct ALLEGRO_FONT {
    std::string file;
    int size = 0;
    bool live = true;
};

namespace standin::detail {

// Appends a call to the log.
void record(const std::string& name, std::vector<double> numbers = {},
            const std::string& text = {});
void recordColored(const std::string& name, std::vector<double> numbers, ALLEGRO_COLOR color,
                   const std::string& text = {});

// Stops the test program: the real library would crash or abort here.
[[noreturn]] void misuse(const std::string& message);

// True when `what` was made to fail with standin::fail.
bool failing(const std::string& what);
// True when the file was damaged with standin::damage.
bool damaged(const std::string& file);

// What the session signals' watcher would call on its thread, while one is watching; empty
// otherwise. Set by the desktop layer's stand-in.
std::function<void()>& sessionWatcher();
// What the same watcher would call when the process is continued after a stop; empty otherwise.
std::function<void()>& continueWatcher();
// What the game gave whenDisplayLost to run should the display go; null when nothing.
void (*&displayLostHandler())();
// What the watch on the pads' device nodes would call on its thread, while one watches; empty
// otherwise. Set by the desktop layer's stand-in.
std::function<void()>& padNodeWatcher();
// Whether the desktop layer watches the window for its destruction by another program.
bool& windowWatched();

// Every event queue created and not yet destroyed, oldest first.
std::vector<ALLEGRO_EVENT_QUEUE*> liveQueues();

// The open window, or null when there is none.
ALLEGRO_DISPLAY* liveDisplay();
// The latest window created, open or not, or null when there was none.
ALLEGRO_DISPLAY* latestDisplay();
// The latest timer created and not yet destroyed, or null.
ALLEGRO_TIMER* currentTimer();
// The keyboard's and the mouse's event sources, or null when not installed.
ALLEGRO_EVENT_SOURCE* keyboardSource();
ALLEGRO_EVENT_SOURCE* mouseSource();
// Whether al_install_system has succeeded.
bool systemInstalled();
// Whether `source` is a user event source initialised and not yet destroyed.
bool isUserSource(const ALLEGRO_EVENT_SOURCE* source);

// The joysticks' event source while the driver is installed, or null.
ALLEGRO_EVENT_SOURCE* joystickSource();
// A scripted pad event, run when its turn comes: it does to the pads what the event does
// (plugging one in, taking one away), fills the event and gives its source, or null when nothing
// can be sent (no driver installed, the pad not plugged in), and the event is dropped.
using PadEvent = std::function<const ALLEGRO_EVENT_SOURCE*(ALLEGRO_EVENT& event)>;
void scriptPadEvent(PadEvent serve, const std::string& description);

// The library's clock: it starts at 0 and only al_rest moves it.
double now();
// Moves the clock on by what a flip takes (see flipsTake).
void passFlipTime();

void resetObjects();
void resetScript();
void resetPads();
void resetDisplaySettings();
// The flags al_set_new_display_flags set last, for the next window.
int newDisplayFlags();
// What the desktop layer's stand-in answers.
int desktopScale();
std::optional<bool> shownFullScreen();
bool shownMaximized();
// Whether the desktop layer's stand-in reports the copy of parts of a frame.
bool partCopyOffered();
// Whatever the script said happens to the window right after a flip.
void flipped();

} // namespace standin::detail
