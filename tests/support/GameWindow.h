#pragma once

#include "Frame.h"

#include <chrono>
#include <string>

struct _XDisplay;

// The tests' and the probe's own connection to an X server: finds a window by its title, plays it
// with XTest input and reads back what it shows. The one place that writes synthetic input.
class GameWindow {
  public:
    explicit GameWindow(const std::string& displayName);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Looks once for a viewable top-level window with the title; false when there is none yet.
    bool findWindow(const std::string& title);
    // Looks again and again until there is one; false when time runs out.
    bool waitForWindow(const std::string& title, std::chrono::milliseconds timeout);
    bool found() const { return window_ != 0; }
    int width() const;
    int height() const;
    std::string title() const;
    // The class the window gives itself (the second string of WM_CLASS), which a dock pairs with
    // a desktop entry's StartupWMClass.
    std::string windowClass() const;

    // Everything the window shows now, whatever the visual's layout of a pixel; an empty frame
    // while the window is not viewable and once it is gone.
    Frame capture() const;
    // A press and release of the first mouse button at a point in window coordinates.
    void click(int x, int y);
    // A press and release of the key with this X keysym (XK_Escape, say), the focus given to the
    // window first.
    void press(unsigned long keysym);
    // The key goes down, or up, wherever the focus is.
    void hold(unsigned long keysym);
    void letGo(unsigned long keysym);
    // What the window's close button sends when there is no window manager to send it.
    void close();
    // Destroys the window from outside, as another program (or a crashing window manager) may.
    void destroy();
    // Resizes the window from outside, as dragging its edge does.
    void resize(int width, int height);
    // Puts another window right over the game's, until uncover() takes it away.
    void cover();
    void uncover();
    // Opens another ordinary window beside the game's and gives it the focus, as a click on it
    // would; its title is "Elsewhere".
    void focusElsewhere();
    // Gives the game's window the focus back, as a click on it would.
    void focusBack();
    // Minimises the game's window, as its title bar's button does.
    void minimise();
    // Asks the window manager to maximise the game's window or to give it its own size back, as
    // the title bar's button does.
    void maximise(bool on);
    // Whether the window manager says it shows the game's window maximised both ways.
    bool isMaximised() const;
    // Asks the window manager to show the game's window full screen, or no longer, as a
    // desktop's own full-screen key does.
    void setFullScreen(bool fullScreen);
    // Sets the desktop's X resources (RESOURCE_MANAGER on the root window), as xrdb does.
    void setResources(const std::string& text);
    // From now on hears what windows ask the window manager for; before the game starts, so that
    // none of its requests is missed.
    void watchWindowManagerRequests();
    // Waits for a window's request to be made full screen (even where no window manager
    // answers it); false when none came in time.
    bool waitForFullScreenRequest(std::chrono::milliseconds timeout);

  private:
    // Xlib's own names stay out of this header: its macros clash with the test framework's.
    using WindowId = unsigned long;

    WindowId findTitled(WindowId parent, const std::string& title, int depth) const;
    std::string titleOf(WindowId window) const;
    void pointAt(int x, int y);

    _XDisplay* display_ = nullptr;
    _XDisplay* requests_ = nullptr; // hears the requests to the window manager, once asked to
    WindowId window_ = 0;
    WindowId cover_ = 0;
    WindowId elsewhere_ = 0;
};
