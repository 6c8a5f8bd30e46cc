// Whether the screen shows what the game drew, from inside the game: preloaded into it by the
// real-window tests, it notes each frame the game shows (a whole flip, or the changed parts
// copied with glXCopySubBufferMESA, whose function the game asks GLX for), and before the game
// waits for its next event compares the window's pixels as the X server holds them (XGetImage)
// with the back buffer read back through the library. A frame is compared only while the window
// is unobscured and of the display's size, and the renderer's back buffer too: the renderer asks
// the X server its drawable's size (XGetGeometry, followed here) at its first drawing after a
// swap and keeps its back buffer at that size until the next, so the first frame at a new size
// is not compared. After the window was obscured or resized, comparing starts again at the next
// whole frame, which is the one that mends it. A copy made while the back buffer is not the
// display's size lands elsewhere than the game meant, or reads outside the buffer: it is counted
// as misplaced, and one beyond the buffer is not made. With MORVANE_SHOWN_FRAME_CHECK_NO_COPY set,
// GLX is made to answer that it has no such function, as a driver without it would. Each
// comparison rewrites the file named by MORVANE_SHOWN_FRAME_CHECK with one line:
//   "partial=N partialDiffering=N whole=N wholeDiffering=N skipped=N copies=N
//    copiesMisplaced=N mostDiffering=N"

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
         copiesMisplaced = 0, mostDiffering = 0;
} counts;

// A size in pixels; 0 by 0 while unknown.
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
};
// The size the renderer last read for the game's window, and the size of the back buffer the
// last frame was shown from.
Size rendered, shownFrom;

Display* own = nullptr; // this check's own connection
unsigned long watched = 0;
bool obscured = false;

void writeCounts() {
    const char* path = std::getenv("MORVANE_SHOWN_FRAME_CHECK");
    if (!path)
        return;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out,
                     "partial=%ld partialDiffering=%ld whole=%ld wholeDiffering=%ld skipped=%ld "
                     "copies=%ld copiesMisplaced=%ld mostDiffering=%ld\n",
                     counts.partial, counts.partialDiffering, counts.whole, counts.wholeDiffering,
                     counts.skipped, counts.copies, counts.copiesMisplaced, counts.mostDiffering);
        std::fclose(out);
    }
}

// The display's size as the game knows it.
Size displaySize() {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    return display ? Size{al_get_display_width(display), al_get_display_height(display)} : Size{};
}

void checkedCopy(Display* display, GLXDrawable drawable, int x, int y, int width, int height) {
    ++counts.copies;
    shownFrom = rendered;
    if (!(rendered == displaySize()))
        ++counts.copiesMisplaced;
    // The renderer counts rows from the bottom of its own buffer, whatever size the game thinks.
    const bool within =
        x >= 0 && y >= 0 && x + width <= rendered.width && y + height <= rendered.height;
    if (within)
        realCopy(display, drawable, x, y, width, height);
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
    // Held from the question to the reading, so that the window keeps its size (an image larger
    // than the window is an X error, which the game takes for a lost window) and stays as
    // visible as the events read after the question say: the server sends a change it made
    // before it answers, and makes none while held.
    XGrabServer(own);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    const bool asked = XGetWindowAttributes(own, window, &attributes) != 0;
    readEvents();
    if (asked && trusted && !obscured && attributes.width == width && attributes.height == height &&
        attributes.map_state == IsViewable)
        image = XGetImage(own, window, 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XUngrabServer(own);
    XFlush(own);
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
    // The frame was shown from a back buffer of the display's size, and the back buffer read
    // back below is that one still.
    const Size size = displaySize();
    const bool sized = shownFrom == size && rendered == size;
    if (!sized)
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

// Notes the size the renderer reads for the game's window on its own connection.
Status XGetGeometry(Display* display, Drawable drawable, ::Window* root, int* x, int* y,
                    unsigned int* width, unsigned int* height, unsigned int* border,
                    unsigned int* depth) {
    static auto real =
        next<Status (*)(Display*, Drawable, ::Window*, int*, int*, unsigned int*, unsigned int*,
                        unsigned int*, unsigned int*)>("XGetGeometry");
    const Status status = real(display, drawable, root, x, y, width, height, border, depth);
    ALLEGRO_DISPLAY* current = al_get_current_display();
    if (status && current && display == glXGetCurrentDisplay() &&
        drawable == al_get_x_window_id(current))
        rendered = {static_cast<int>(*width), static_cast<int>(*height)};
    return status;
}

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
    shownFrom = rendered;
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
