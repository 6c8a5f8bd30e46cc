#pragma once

// The stand-in's window beyond its first size: the events that ask for it to be drawn again,
// resizes, the monitor it opens on, and the settings the program gave it. The transform and the
// clipping the program sets are recorded in the log ("al_use_transform 2 2 140 100": scale x,
// scale y, offset x, offset y; "al_set_clipping_rectangle 140 100 720 800"); drawing calls keep
// the coordinates they were given, so frames read in the game's own pixels.

#include "AllegroStandin.h"

#include <optional>
#include <string>
#include <vector>

namespace standin {

// ---- More scripted events ------------------------------------------------------------------

// The window was uncovered and needs drawing again.
void expose();
// The window was resized to `width` x `height`.
void resize(int width, int height);
// The same, but by the time the program acknowledges it the window is already
// `windowWidth` x `windowHeight`: the display's size is newer than the event's.
void resize(int width, int height, int windowWidth, int windowHeight);

// The window got or lost the keyboard's focus (ALLEGRO_EVENT_DISPLAY_SWITCH_IN and _OUT).
void focusIn();
void focusOut();

// ---- The monitor ---------------------------------------------------------------------------

// The size al_get_monitor_info gives every adapter: 3840 x 2160 unless set. Fail it with
// fail("al_get_monitor_info").
void setMonitor(int width, int height);

// ---- The desktop ---------------------------------------------------------------------------

// The desktop's scale factor that the desktop layer reports: 1 unless set.
void setDesktopScale(int scale);
// What the desktop layer says of the window's full screen, as its window manager would: by
// default whether the program made it full screen; set, what the window manager did instead.
void setShownFullScreen(std::optional<bool> shown);
// Whether the desktop layer says the window is maximised, as its window manager would: no
// unless set. The program's request to maximise is logged as "askToMaximize".
void setShownMaximized(bool shown);
// Whether the desktop layer was asked for the desktop's scale.
bool desktopScaleAsked();
// Whether the desktop layer watches the window now for its destruction by another program.
bool windowWatched();

// ---- Showing a frame's changes alone ------------------------------------------------------
//
// A frame that showed only its changed parts is recorded as a flip ("flip" when described)
// whose numbers are its rectangles, four a rectangle: x, y, width and height in window pixels
// from the top left. A whole flip has none.

// The window manager gives the window `width` x `height` right after the program's next flip,
// before the program hears of it: the renderer takes that size, the library keeps the one it had
// until a resize event, if one is scripted, is acknowledged.
void resizeAfterNextFlip(int width, int height);

// Whether the GL driver offers to copy parts of the back buffer to the screen: yes unless set.
// The program asks when its window opens.
void offerPartCopy(bool offered);

// A rectangle a flip showed, in window pixels.
struct ShownPart {
    int x, y, width, height;
    bool operator==(const ShownPart& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};
// True when `flip` showed parts alone.
bool isPartial(const Call& flip);
// The rectangles of a flip that showed parts alone; none for a whole flip.
std::vector<ShownPart> partsOf(const Call& flip);
// Every flip of the log, oldest first.
std::vector<Call> flips();

// ---- What the program asked of its window --------------------------------------------------

// Each time the program showed or hid the mouse pointer over its window, oldest first, with the
// event it was handling: "hidden on wait mouse down 238,253 button 1", "shown on wait key down
// 75". Kept out of the log, so the frames and the calls around them read as before.
std::vector<std::string> pointerChanges();

struct WindowSettings {
    int flags = 0; // the new-display flags the window was created with
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool constraintsApplied = false;
    int width = 0, height = 0; // the display's size now
    bool fullScreen = false;   // ALLEGRO_FULLSCREEN_WINDOW set with al_set_display_flag
    bool pointerShown = true;  // the mouse pointer over the window
};

// The open window's settings; all zero when there is none.
WindowSettings windowSettings();

} // namespace standin
