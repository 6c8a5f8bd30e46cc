/*
 * Starts openbox on a given display and holds the constructor until the manager has announced
 * itself on the root window. The process is started first, then a short-lived X connection polls
 * for the announcement, and a manager that stays silent for ten seconds ends in an exception.
 */
#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// True once a window manager has said it manages the screen, as EWMH asks it to.
bool managerIsUp(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Success alone proves nothing: asking for a property that is not there also succeeds, with a
    // count of 0. Only the one window the manager stores makes the count 1.
    const bool up =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return up;
}

} // namespace

WindowManager::WindowManager(const std::string& displayName, const std::string& folder) {
    ChildProcess::Options options;
    options.argv = {OPENBOX_PROGRAM, "--sm-disable"};
    options.environment = ChildProcess::environmentWith({{"DISPLAY", displayName},
                                                         {"XDG_CONFIG_HOME", folder + "/config"},
                                                         {"XDG_CACHE_HOME", folder + "/cache"},
                                                         {"XDG_DATA_HOME", folder + "/data"}});
    options.outputFile = folder + "/openbox.log";
    options.errorFile = folder + "/openbox.log.err";
    manager_ = std::make_unique<ChildProcess>(options);

    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        throw std::runtime_error("cannot connect to " + displayName);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool up = false;
    // The property is checked before the clock, so there is at least one check, and `up` keeps the
    // last answer for the test after the connection is closed.
    while (!(up = managerIsUp(display)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XCloseDisplay(display);
    if (!up)
        throw std::runtime_error("the window manager did not start on " + displayName);
}
