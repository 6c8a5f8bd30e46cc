#pragma once

#include "Viewport.h"

#include <allegro5/allegro.h>

#include <optional>

// The game's one window: opening it at a scale, laying the game out in it at any size (the
// magnifying transform, the clipping, the black borders), showing each frame and taking pointer
// positions back to the game's own pixels. The only code that calls the library's display
// functions.
class Window {
  public:
    // `scale`: how many times the window's first size is the game's, 1 to 8.
    explicit Window(int scale = 1);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window at the scale asked for, or the largest the monitor holds; false, with one
    // line on the standard error, when it cannot be opened.
    bool open();
    void setTitle(const char* title);
    // Gives the window its icon; a picture that did not load leaves the window manager's own.
    void setIcon(ALLEGRO_BITMAP* icon);
    // Keeps the window from getting smaller than the game, and lays the game out in it.
    void fitGame();
    // Takes the window's new size after a resize and lays the game out in it again.
    void acknowledgeResize();
    // Shows the frame drawn so far, black around the game when the window is larger.
    void flip();
    // The game pixel at a window position; nothing on the border around the game.
    std::optional<GamePoint> toGame(int x, int y) const;
    // Where the window's own events (close, expose, resize) come from.
    ALLEGRO_EVENT_SOURCE* eventSource();
    // Destroys the window, if it is open.
    void close();

  private:
    // The scale the window opens at: the one asked for, or the largest the monitor holds.
    int scaleThatFits() const;
    // Sets the magnifying transform and the clipping to the game's part of the window.
    void useView();
    // Paints the window outside the game black.
    void paintBorders();

    int requestedScale = 1;
    Viewport view; // where the game sits in the window
    ALLEGRO_DISPLAY* display = nullptr;
};
