/*
 * Gets a display's X window ID through Allegro's X11-only interface.
 */
#include "NativeWindow.h"

#include <allegro5/allegro_x.h>

unsigned long nativeWindowOf(ALLEGRO_DISPLAY* display) {
    return al_get_x_window_id(display);
}
