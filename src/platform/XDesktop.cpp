#include "XDesktop.h"
#include "WholeNumber.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

// The dpi at which the desktop draws at its own size.
constexpr int plainDpi = 96;
// No screen needs more: the window's own size rule keeps it on the monitor anyway.
constexpr int largestScale = 8;

// Any whole number of at least 1, before it is made to fit.
constexpr int anyNumber = std::numeric_limits<int>::max();

// The value of the resource `name` in an X resource text ("name:\tvalue" a line); empty when
// it is not there.
std::string_view resourceIn(std::string_view resources, std::string_view name) {
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() != ':')
            continue;
        line.remove_prefix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        return line;
    }
    return {};
}

// Xft.dpi is a number, often with a fraction (120, 144.5); its whole part, 0 when it is not a
// sound number. The whole part is all the scale needs, and reading it by hand keeps the
// locale's decimal sign out of it.
int dpiIn(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos &&
        (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos))
        return 0;
    return wholeNumberIn(text.substr(0, point), 1, 10000).value_or(0);
}

} // namespace

int desktopScaleFrom(const char* gdkScale, const char* resources) {
    if (gdkScale) {
        if (const std::optional<int> scale = wholeNumberIn(gdkScale, 1, anyNumber))
            return *scale < largestScale ? *scale : largestScale;
    }
    if (resources) {
        const int dpi = dpiIn(resourceIn(resources, "Xft.dpi"));
        if (dpi >= plainDpi) {
            const int scale = dpi / plainDpi;
            return scale < largestScale ? scale : largestScale;
        }
    }
    return 1;
}

int desktopScale() {
    const char* gdkScale = std::getenv("GDK_SCALE");
    if (gdkScale && wholeNumberIn(gdkScale, 1, anyNumber))
        return desktopScaleFrom(gdkScale, nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    // The root window's RESOURCE_MANAGER, as the connection read it when it opened.
    const int scale = desktopScaleFrom(nullptr, XResourceManagerString(display));
    XCloseDisplay(display);
    return scale;
}

namespace {

// Whether `window`'s _NET_WM_STATE lists every one of `states`; nothing when the X server cannot
// be asked.
std::optional<bool> showsStates(unsigned long window, std::initializer_list<const char*> states) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::size_t found = 0;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (const char* name : states) {
                const Atom wanted = XInternAtom(display, name, False);
                found += std::find(atoms, atoms + count, wanted) != atoms + count;
            }
        }
        XFree(data);
    }
    XCloseDisplay(display);
    return found == states.size();
}

} // namespace

std::optional<bool> isShownFullScreen(unsigned long window) {
    return showsStates(window, {"_NET_WM_STATE_FULLSCREEN"});
}

std::optional<bool> isShownMaximized(unsigned long window) {
    return showsStates(window, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
}

void askToMaximize(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    // The request the title bar's button makes, sent to the root window as the EWMH asks; where
    // no window manager listens it is simply dropped, and nothing waits for an answer.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1; // add
    message.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    message.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    message.xclient.data.l[3] = 1; // from an ordinary program
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XCloseDisplay(display);
}
