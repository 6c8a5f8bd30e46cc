#pragma once

#include "FrameContent.h"
#include "PartCopy.h"
#include "ScreenParts.h"
#include "Viewport.h"

#include <allegro5/allegro.h>

#include <optional>
#include <vector>

// A window's size in pixels.
struct WindowSize {
    int width = 0, height = 0;
};

// How the window is shown: full screen, maximised or neither, and its size when it is neither
// (now, or before it went full screen or was maximised).
struct WindowState {
    bool fullScreen = false;
    bool maximized = false;
    WindowSize windowed;
};

// How the window is to open: what the command line asked, else what was remembered, else the
// desktop's own scale.
struct WindowPlan {
    std::optional<int> scale;       // --scale: that many times the game's size
    std::optional<WindowSize> size; // the size remembered from the last run; 0: the first run's
    bool fullScreen = false;        // --fullscreen, or full screen when the last run ended
    bool maximized = false;         // maximised when the last run ended, at `size` before
};

// The game's one window: opening it at a size that suits the screen, or full screen, laying the
// game out in it at any size (the magnifying transform, the clipping, the black borders),
// showing each frame (a game frame's changes alone where the driver allows), the pointer shown or
// hidden over it, and taking pointer positions back to the game's own pixels. The only code that
// calls the library's display functions.
class Window {
  public:
    explicit Window(const WindowPlan& plan = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window at its first size (see firstSize); false, with one line on the standard
    // error, when it cannot be opened.
    bool open();
    void setTitle(const char* title);
    // Gives the window its icon; a picture that did not load leaves the window manager's own.
    void setIcon(ALLEGRO_BITMAP* icon);
    // Keeps the window from getting smaller than the game and lays the game out in it.
    void fitGame();
    // Makes the window full screen when the plan says so, or asks the window manager to maximise
    // it, and lays the game out in it again. Only once the queue hears the window: the switch
    // waits for the window manager, and the window's events meanwhile (its close button, the
    // resize a maximising brings) would reach no one.
    void showAsPlanned();
    // From now on notices at once when another program destroys the window, whatever the game
    // is showing, and ends the game as a lost display does.
    void watchForDestruction();
    // Full screen when the window is not, else back to a window, and the game laid out in what
    // it becomes; its next frame is shown whole. Waits for the window manager, a second at most.
    void toggleFullScreen();
    // Takes the window's new size after a resize and lays the game out in it again.
    void acknowledgeResize();
    // Shows the frame drawn so far, black around the game when the window is larger.
    void flip();
    // Shows a game frame drawn whole: only what changed since the last frame shown, when the
    // driver can copy parts of a frame and the window is laid out as it was then; else the whole
    // frame, as flip does. `drawn` is what the frame shows.
    void showFrame(const FrameContent& drawn);
    // The game pixel at a window position; nothing on the border around the game.
    std::optional<GamePoint> toGame(int x, int y) const;
    // Shows or hides the mouse pointer while it is over the window.
    void showPointer(bool shown);
    // How the window is shown now, whoever made it so: to be remembered for the next run.
    WindowState state() const;
    // Where the window's own events (close, expose, resize) come from.
    ALLEGRO_EVENT_SOURCE* eventSource();
    // Destroys the window, if it is open.
    void close();

  private:
    // Opens the window on the screen DISPLAY names, when the X server has several; false when
    // DISPLAY names a screen no server can have.
    bool useScreenAskedFor();
    // The size the window opens at: --scale's, or the largest scale the monitor holds; else the
    // remembered size, no larger than the monitor; else the desktop's own scale as it fits.
    WindowSize firstSize() const;
    // The scale the window opens at: the one asked for, or the largest the monitor holds, said
    // in one line when the player asked for more.
    int scaleThatFits(int scale, bool asked) const;
    // The size of the monitor the window opens on; nothing when it cannot be asked.
    std::optional<WindowSize> monitorSize() const;
    // Asks for full screen, and lets the renderer take the size it gives.
    void goFullScreen();
    // Asks the window manager for the other of full screen and a window, and lets the renderer
    // take the size it gives.
    void switchFullScreen();
    // Whether `now` is a size of the window's own, to come back to: not full screen, not
    // maximised.
    bool isOwnSize(const WindowSize& now) const;
    // Lays the game out in the window at the display's own size.
    void layOut();
    // Sets the magnifying transform and the clipping to the game's part of the window.
    void useView();
    // Sets the clipping to the game's part of the window.
    void clipToGame();
    // Paints the window outside the game black.
    void paintBorders();
    // Lays the game out in a window of this size; a new layout shows its next frame whole.
    void fitView(int width, int height);
    // Whether the screen shows the last game frame, laid out as now, so that the changes alone
    // will make it show the next.
    bool canShowChangesOnly() const;
    // Copies the boxes of the back buffer that differ from the last frame shown to the screen.
    void showChanges(const FrameContent& drawn);

    WindowPlan plan;
    std::optional<WindowSize> monitor; // the monitor's size, when it could be asked
    WindowSize windowed;               // the latest size neither full screen nor maximised
    WindowSize before;                 // the one before it
    bool pointerShown = true;
    Viewport view;  // where the game sits in the window
    int layout = 0; // counts the layouts the game has had, so that a frame knows it is in a new one
    bool partCopy = false; // the driver can copy parts of the back buffer to the screen
    // The size the renderer's back buffer took after the last whole flip, kept until the next
    // one: a copy made at any other size would read outside it.
    std::optional<DrawableSize> rendered;
    FrameContent shown; // the last game frame shown, while the screen shows it
    bool shownKnown = false;
    int shownLayout = -1; // the layout that frame was shown in
    // Kept from frame to frame, to keep their room: the changed game boxes, the window's boxes
    // they make, and the same as the drawable's rectangles.
    std::vector<GameBox> changes;
    ScreenParts parts;
    std::vector<DrawableRect> rects;
    ALLEGRO_DISPLAY* display = nullptr;
};
