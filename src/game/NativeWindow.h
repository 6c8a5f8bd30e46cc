#pragma once

#include <allegro5/allegro.h>

// The X window behind the library's window, for asking the window manager how it shows it. Kept
// apart from Window.h, since Xlib's own "Window" would clash with the game's.
unsigned long nativeWindowOf(ALLEGRO_DISPLAY* display);
