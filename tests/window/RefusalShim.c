/* An X server that refuses a request while the game's window opens, preloaded into the game by
 * the real-window tests: right after the library maps its new window, a request about a window
 * that does not exist goes out and its refusal is taken at once, as a query of the library's
 * about the display may be refused on some servers (the second screen of one, say). */

#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <string.h>

/* No window has this number: the server's own are far below it. */
static const Window noWindow = 0x1fffffff;

/* The next definition of `name` after this one, as a function taking a display and a number. */
static int (*next(const char* name))(Display*, unsigned long) {
    int (*function)(Display*, unsigned long);
    void* symbol = dlsym(RTLD_NEXT, name);
    memcpy(&function, &symbol, sizeof function);
    return function;
}

int XMapWindow(Display* display, Window window) {
    int mapped = next("XMapWindow")(display, window);
    next("XUnmapWindow")(display, noWindow);
    next("XSync")(display, False);
    return mapped;
}
