#pragma once

// Showing only the parts of a frame that changed: rectangles of the back buffer of the GL
// drawable current on this thread copied to the screen, where the driver offers it
// (GLX_MESA_copy_sub_buffer). Nothing is swapped, so the back buffer keeps what it holds.

// A rectangle of a drawable in pixels, from its top left corner down and to the right.
struct DrawableRect {
    int x, y, width, height;
};

// Looks the copy up for the GL context current on this thread: true when its driver offers it
// and its function was found. Asked once the context exists; never assumed.
bool findPartCopy();
// Copies each rectangle from the back buffer of the drawable current on this thread,
// `drawableHeight` pixels high, to the screen. Does nothing when findPartCopy found no copy.
void copyParts(const DrawableRect* rects, int count, int drawableHeight);
