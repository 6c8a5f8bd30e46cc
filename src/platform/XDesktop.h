#pragma once

#include <optional>

// What the X desktop says about the player's screen and the game's window: the desktop's own
// scale factor, and whether the window manager shows a window full screen or maximised; and the
// request to maximise one. Each asks the X server through a short connection of its own.

// The desktop's scale factor: GDK_SCALE when it is a whole number of at least 1, otherwise the
// X resource Xft.dpi divided by 96 and rounded down (at least 1), otherwise 1.
int desktopScale();
// The same from GDK_SCALE's value and the root window's RESOURCE_MANAGER text, either of which
// may be null.
int desktopScaleFrom(const char* gdkScale, const char* resources);

// Whether the X window `window` is full screen, from its _NET_WM_STATE; nothing when the X
// server cannot be asked.
std::optional<bool> isShownFullScreen(unsigned long window);
// Whether the X window `window` is maximised both ways, from its _NET_WM_STATE; nothing when the
// X server cannot be asked.
std::optional<bool> isShownMaximized(unsigned long window);
// Asks the window manager to maximise the X window `window`; nothing waits for it, and where no
// window manager runs nothing happens.
void askToMaximize(unsigned long window);
