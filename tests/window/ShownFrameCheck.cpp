// Whether the screen shows what the game drew, from inside the game: preloaded into it by the
// real-window tests, it notes each frame the game shows (a whole flip, or the changed parts
// copied with glXCopySubBufferMESA, whose function the game asks GLX for), and before the game
// waits for its next event compares the window's pixels as the X server holds them (XGetImage)
// with the back buffer read back through the library. A frame is compared only while the window
// is unobscured and of the display's size. After it was obscured or resized, comparing starts
// again at the next whole frame, which is the one that mends it; the first frame at a new size
// is not compared either, since the renderer takes a new size only at the flip after it. With
// MORVANE_SHOWN_FRAME_CHECK_NO_COPY set, GLX is made to answer that it has no such function, as
// a driver without it would. Each comparison rewrites the
// file named by MORVANE_SHOWN_FRAME_CHECK with one line:
//   "partial=N partialDiffering=N whole=N wholeDiffering=N skipped=N copies=N mostDiffering=N"

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

CopySubBuffer realCopy = nullptr;

enum class Shown { nothing, partial, whole };
Shown pending = Shown::nothing;

// Cleared by a change of the window's visibility or size, set again by a whole frame.
bool trusted = true;

struct Counts {
    long partial = 0, partialDiffering = 0, whole = 0, wholeDiffering = 0, skipped = 0, copies = 0,
         mostDiffering = 0;
} counts;

Display* own = nullptr;            // this check's own connection
int lastWidth = 0, lastHeight = 0; // the display's size at the last frame
unsigned long watched = 0;
bool obscured = false;

void writeCounts() {
    const char* path = std::getenv("MORVANE_SHOWN_FRAME_CHECK");
    if (!path)
        return;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out,
                     "partial=%ld partialDiffering=%ld whole=%ld wholeDiffering=%ld skipped=%ld "
                     "copies=%ld mostDiffering=%ld\n",
                     counts.partial, counts.partialDiffering, counts.whole, counts.wholeDiffering,
                     counts.skipped, counts.copies, counts.mostDiffering);
        std::fclose(out);
    }
}

void checkedCopy(Display* display, GLXDrawable drawable, int x, int y, int width, int height) {
    realCopy(display, drawable, x, y, width, height);
    ++counts.copies;
    if (pending == Shown::nothing)
        pending = Shown::partial;
}

// Follows the window's visibility on this check's own connection.
void watch(unsigned long window) {
    if (!own)
        own = XOpenDisplay(nullptr);
    if (!own || window == watched)
        return;
    XSelectInput(own, window, VisibilityChangeMask | StructureNotifyMask);
    XSync(own, False);
    watched = window;
}

void readEvents() {
    while (XPending(own)) {
        XEvent event;
        XNextEvent(own, &event);
        if (event.type == VisibilityNotify) {
            obscured = event.xvisibility.state != VisibilityUnobscured;
            trusted = false;
        } else if (event.type == ConfigureNotify) {
            trusted = false;
        }
    }
}

// The number of window pixels that differ from the back buffer; -1 when they cannot be compared.
long differing(ALLEGRO_DISPLAY* display, unsigned long window) {
    const int width = al_get_display_width(display), height = al_get_display_height(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(own, window, &attributes) || attributes.width != width ||
        attributes.height != height || attributes.map_state != IsViewable)
        return -1;
    XImage* image = XGetImage(own, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return -1;
    ALLEGRO_LOCKED_REGION* locked = al_lock_bitmap(
        al_get_backbuffer(display), ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    long count = -1;
    if (locked && image->bits_per_pixel == 32) {
        count = 0;
        for (int y = 0; y < height; ++y) {
            const auto* drawn = static_cast<const unsigned char*>(locked->data) + y * locked->pitch;
            const auto* shown = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<long>(y) * image->bytes_per_line);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = shown[x];
                const unsigned red = (pixel & image->red_mask) >> 16;
                const unsigned green = (pixel & image->green_mask) >> 8;
                const unsigned blue = pixel & image->blue_mask;
                const unsigned char* at = drawn + 4 * x;
                if (red != at[0] || green != at[1] || blue != at[2])
                    ++count;
            }
        }
    }
    if (locked)
        al_unlock_bitmap(al_get_backbuffer(display));
    XDestroyImage(image);
    return count;
}

void check() {
    const Shown shown = pending;
    pending = Shown::nothing;
    ALLEGRO_DISPLAY* display = al_get_current_display();
    if (!display)
        return;
    const unsigned long window = al_get_x_window_id(display);
    watch(window);
    if (!own)
        return;
    // What the game sent the X server is there before its pixels are read.
    if (Display* games = glXGetCurrentDisplay())
        XSync(games, False);
    readEvents();
    const int width = al_get_display_width(display), height = al_get_display_height(display);
    const bool newSize = width != lastWidth || height != lastHeight;
    lastWidth = width;
    lastHeight = height;
    if (newSize)
        trusted = false;
    else if (shown == Shown::whole && !obscured)
        trusted = true;
    const long count = trusted && !obscured ? differing(display, window) : -1;
    if (count < 0) {
        ++counts.skipped;
    } else if (shown == Shown::partial) {
        ++counts.partial;
        counts.partialDiffering += count > 0;
    } else {
        ++counts.whole;
        counts.wholeDiffering += count > 0;
    }
    if (count > counts.mostDiffering)
        counts.mostDiffering = count;
    writeCounts();
}

} // namespace

extern "C" {

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
    static auto real = next<__GLXextFuncPtr (*)(const GLubyte*)>("glXGetProcAddressARB");
    __GLXextFuncPtr found = real ? real(name) : nullptr;
    if (found && std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") == 0) {
        if (std::getenv("MORVANE_SHOWN_FRAME_CHECK_NO_COPY"))
            return nullptr;
        realCopy = reinterpret_cast<CopySubBuffer>(found);
        return reinterpret_cast<__GLXextFuncPtr>(&checkedCopy);
    }
    return found;
}

void al_flip_display(void) {
    static auto real = next<void (*)(void)>("al_flip_display");
    real();
    pending = Shown::whole;
}

void al_wait_for_event(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event) {
    static auto real = next<void (*)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*)>("al_wait_for_event");
    if (pending != Shown::nothing)
        check();
    real(queue, event);
}
}
