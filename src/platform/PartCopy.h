#pragma once

// Showing only the parts of a frame that changed: rectangles of the back buffer of the GL
// drawable current on this thread copied to the screen, where the driver offers it
// (GLX_MESA_copy_sub_buffer). Nothing is swapped, so the back buffer keeps what it holds.

#include <optional>

// A rectangle of a drawable in pixels, from its top left corner down and to the right.
struct DrawableRect {
    int x, y, width, height;
};

// A drawable's size in pixels.
struct DrawableSize {
    int width, height;
};

// Looks the copy up for the GL context current on this thread: true when its driver offers it
// and its function was found. Asked once the context exists; never assumed.
bool findPartCopy();
// Copies each rectangle from the back buffer of the drawable current on this thread,
// `drawableHeight` pixels high, to the screen. Does nothing when findPartCopy found no copy.
void copyParts(const DrawableRect* rects, int count, int drawableHeight);
// Right after a swap: makes the renderer take the size of the drawable current on this thread
// now, and gives that size. The renderer asks the X server for it once after each swap and keeps
// its back buffer at that size until the next one, whatever the window does meanwhile and
// whatever size the library has taken: a copy must stay within it. `window` is the X window
// behind the drawable. Nothing when it cannot be known, or when there is no copy to use it for.
std::optional<DrawableSize> takeDrawableSize(unsigned long window);
