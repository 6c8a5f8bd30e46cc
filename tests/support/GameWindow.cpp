/*
 * Finds another program's window on an X server, feeds it synthetic input and window-manager
 * requests, and reads its pixels and properties back. findWindow or waitForWindow has to succeed
 * first: they store the id in window_, which the methods that act on that window then use.
 * Requests go out over display_ and are followed by XSync, so the server has handled them on
 * return, though the game or a window manager may react later. A second connection, requests_,
 * only listens, and must be opened before the requests it is to hear.
 */
#include "GameWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <thread>

namespace {

// A missing window is a normal outcome here (the game may just have closed it), so X errors
// are not fatal to the tests.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// One colour channel's place in a pixel, from the visual's mask for it, scaled to 0..255 whatever
// its width.
class Channel {
  public:
    // Splits the mask into a shift and a right-aligned mask: 0xf800 becomes shift 11 and mask
    // 0x1f. The test for zero ends the loop for a visual without colour masks.
    explicit Channel(unsigned long mask) {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift_;
        }
        mask_ = mask;
    }
    int of(unsigned long pixel) const {
        if (mask_ == 0) {
            return 0;
        }
        // With the five-bit mask 0x1f, a value of 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
        // The zero mask has to be turned away above, or this would divide by zero.
        unsigned long value = (pixel >> shift_) & mask_;
        return static_cast<int>(mask_ == 0xff ? value : value * 255 / mask_);
    }

  private:
    int shift_ = 0;
    unsigned long mask_ = 0;
};

} // namespace

GameWindow::GameWindow(const std::string& displayName) {
    // The handler is process-wide, so it covers requests_ and any other connection too. Xlib's
    // default handler would end the test program at the first request about a vanished window.
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(displayName.c_str());
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to " + displayName);
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server lacks the XTEST extension");
    }
}

// display_ is never null here, since the constructor throws when it cannot connect. Closing it
// also makes the server destroy the windows made over it, cover_ and elsewhere_.
GameWindow::~GameWindow() {
    if (requests_ != nullptr)
        XCloseDisplay(requests_);
    XCloseDisplay(display_);
}

std::string GameWindow::titleOf(WindowId window) const {
    Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 1024 bytes of the title are read. A window
    // without this property leaves data null, and the older WM_NAME is tried below.
    if (XGetWindowProperty(display_, window, netName, 0, 256, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Searches depth-first and returns the first match, or 0. Each call tests the direct children of
// `parent` and goes down while depth is above 0, so depth 2 from the root covers three levels.
// That matters under a window manager that puts the game's window inside a frame of its own. A
// window that vanishes during the search just fails to match.
GameWindow::WindowId GameWindow::findTitled(WindowId parent, const std::string& title,
                                            int depth) const {
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) {
        return 0;
    }
    Window result = 0;
    for (unsigned int i = 0; i < count && result == 0; ++i) {
        XWindowAttributes attributes;
        if (titleOf(children[i]) == title &&
            XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            result = children[i];
        } else if (depth > 0) {
            result = findTitled(children[i], title, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

std::string GameWindow::windowClass() const {
    XClassHint hint{};
    if (window_ == 0 || !XGetClassHint(display_, window_, &hint)) {
        return "";
    }
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

bool GameWindow::findWindow(const std::string& title) {
    // A failed search stores 0, so the window found earlier is forgotten as well.
    window_ = findTitled(DefaultRootWindow(display_), title, 2);
    return window_ != 0;
}

// The deadline is tested before each look, so a timeout of zero returns false without looking at
// all.
bool GameWindow::waitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (findWindow(title)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int GameWindow::width() const {
    // Zeroed first, so that a window that is gone gives a width of 0 instead of a stray value.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    return attributes.width;
}

int GameWindow::height() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    return attributes.height;
}

std::string GameWindow::title() const {
    return titleOf(window_);
}

Frame GameWindow::capture() const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window_, &attributes) ||
        attributes.map_state != IsViewable) {
        return {};
    }
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // The window can close or move partly off the screen after the check above. The server then
    // refuses the request, the error is ignored and only the null image tells of it.
    if (image == nullptr) {
        return {};
    }
    // The masks come from the image itself, so the same loop reads 16-bit and 32-bit visuals
    // alike.
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    Frame frame(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            frame.set(x, y, {red.of(pixel), green.of(pixel), blue.of(pixel)});
        }
    }
    XDestroyImage(image);
    return frame;
}

void GameWindow::pointAt(int x, int y) {
    Window child = 0;
    int rootX = 0, rootY = 0;
    // XTEST moves the pointer in root coordinates: for a window at (100, 50), the point (10, 20)
    // becomes (110, 70).
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XSync(display_, False);
}

void GameWindow::click(int x, int y) {
    pointAt(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void GameWindow::press(unsigned long keysym) {
    // Without a window manager the keyboard follows the pointer unless focus is set.
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    // XTEST sends physical keys, not symbols. No modifier is pressed, so a keysym that needs Shift
    // arrives as the key's unshifted one.
    KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

// Only asks: the message goes straight to the client that made the window, which decides what to
// do. window_ stays set, unlike after destroy().
void GameWindow::close() {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window_;
    message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &message);
    XSync(display_, False);
}

void GameWindow::destroy() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    // Makes found() false and keeps later calls from using a dead id, which the server may give to
    // another window.
    window_ = 0;
}

void GameWindow::resize(int width, int height) {
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // The server has the request by now, but a window manager may still change or delay the new
    // size.
    XSync(display_, False);
}

void GameWindow::cover() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    XSetWindowAttributes unmanaged{};
    // Keeps a window manager from framing or moving the cover, so it lies exactly over the area
    // measured above.
    unmanaged.override_redirect = True;
    unmanaged.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    cover_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y,
                           static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWBackPixel, &unmanaged);
    XMapRaised(display_, cover_);
    XSync(display_, False);
}

void GameWindow::uncover() {
    if (cover_ != 0) {
        XDestroyWindow(display_, cover_);
        cover_ = 0;
        XSync(display_, False);
    }
}

// The server regards the key as down until letGo is called with the same keysym.
void GameWindow::hold(unsigned long keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
    XSync(display_, False);
}

void GameWindow::letGo(unsigned long keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
    XSync(display_, False);
}

namespace {

// Sends the window manager a request `type` about `window`, with its numbers, as the EWMH asks.
void askWindowManager(Display* display, Window window, const char* type,
                      std::initializer_list<long> numbers) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, type, False);
    message.xclient.format = 32;
    // The message has room for five longs, so `numbers` must not hold more.
    std::copy(numbers.begin(), numbers.end(), message.xclient.data.l);
    // The redirect mask reaches the window manager. The notify mask also reaches requests_, so
    // waitForFullScreenRequest hears requests sent from this class just as it hears the game's.
    // Nothing is synced here; the callers do that.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

// Asks the window manager to make `window` the active one, as a pager does; where there is
// none, the focus is set directly.
void activate(Display* display, Window window) {
    // 2: from a pager, obeyed at once.
    askWindowManager(display, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime});
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

} // namespace

void GameWindow::focusElsewhere() {
    // The window is made once and kept, so later calls only move the focus to it.
    if (elsewhere_ == 0) {
        elsewhere_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0,
                                         0, WhitePixel(display_, DefaultScreen(display_)));
        XStoreName(display_, elsewhere_, "Elsewhere");
        XMapRaised(display_, elsewhere_);
        XSync(display_, False);
        // The focus can go only to a window that is mapped.
        for (int i = 0; i < 100; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, elsewhere_, &attributes) &&
                attributes.map_state == IsViewable)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    activate(display_, elsewhere_);
}

void GameWindow::focusBack() {
    activate(display_, window_);
}

void GameWindow::minimise() {
    // Xlib turns this into a message to the root window, so without a window manager nothing is
    // minimised.
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    XSync(display_, False);
}

void GameWindow::setFullScreen(bool fullScreen) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = fullScreen ? 1 : 0; // add or remove
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

// Both directions go in one message, so the window manager can change them together.
void GameWindow::maximise(bool on) {
    // 1 adds, 0 removes; the last 2: from a pager, obeyed at once.
    askWindowManager(
        display_, window_, "_NET_WM_STATE",
        {on ? 1 : 0,
         static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
         static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
    XSync(display_, False);
}

bool GameWindow::isMaximised() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int found = 0;
    if (XGetWindowProperty(display_, window_, XInternAtom(display_, "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands out 32-bit properties as an array of longs, whatever the size of a long, so
        // the data can be read as Atoms.
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (const char* name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
            found += std::count(atoms, atoms + count, XInternAtom(display_, name, False)) > 0;
        XFree(data);
    }
    return found == 2;
}

// Replaces the whole property, so resources set before are lost. Xlib reads it when a program
// opens its display, so a program that relies on XResourceManagerString sees only text set before
// it connects.
void GameWindow::setResources(const std::string& text) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    XSync(display_, False);
}

void GameWindow::watchWindowManagerRequests() {
    if (requests_ != nullptr)
        return;
    // A connection of its own, so that the events it hears pile up nowhere else.
    requests_ = XOpenDisplay(XDisplayString(display_));
    if (requests_ == nullptr)
        throw std::runtime_error("cannot connect to " + std::string(XDisplayString(display_)));
    // Requests to the window manager are sent to the root window, to whoever hears what happens
    // to its children.
    XSelectInput(requests_, DefaultRootWindow(requests_), SubstructureNotifyMask);
    // Without this the selection could still sit in the output buffer when the game starts, and an
    // early request would be missed.
    XSync(requests_, False);
}

bool GameWindow::waitForFullScreenRequest(std::chrono::milliseconds timeout) {
    if (requests_ == nullptr)
        throw std::logic_error("waitForFullScreenRequest before watchWindowManagerRequests");
    const Atom state = XInternAtom(requests_, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(requests_, "_NET_WM_STATE_FULLSCREEN", False);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, so XPending guards it and the deadline holds.
        // Events that do not match are dropped; those after a match stay queued for the next call.
        // Requests that came before this call are found too.
        while (XPending(requests_) > 0) {
            XEvent event{};
            XNextEvent(requests_, &event);
            const XClientMessageEvent& message = event.xclient;
            // One _NET_WM_STATE message can name two states, so both places are compared.
            if (event.type == ClientMessage && message.message_type == state &&
                (static_cast<Atom>(message.data.l[1]) == fullScreen ||
                 static_cast<Atom>(message.data.l[2]) == fullScreen))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
