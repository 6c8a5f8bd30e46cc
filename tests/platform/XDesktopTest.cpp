// The desktop's scale factor from GDK_SCALE and the X resources, and whether a window is shown
// full screen, first from the text and then as a private X server gives them.

#include "XDesktop.h"

#include "GameWindow.h"
#include "TempFolder.h"
#include "VirtualScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// After the test framework: Xlib's macros clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

TEST(DesktopScale, comesFromGdkScaleThenXftDpiThenIsOne) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        int scale;
    };
    const char* const dpi192 = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    const Case cases[] = {
        {nullptr, nullptr, 1},
        {"2", nullptr, 2},
        {"3", dpi192, 3}, // GDK_SCALE first
        {"1", dpi192, 1},
        {"0", dpi192, 2}, // not a scale: the resources decide
        {"1.5", dpi192, 2},
        {"two", dpi192, 2},
        {"", dpi192, 2},
        {"-2", nullptr, 1},
        {"99", nullptr, 8}, // the largest there is; the monitor limits it further
        {nullptr, "Xft.dpi:\t96\n", 1},
        {nullptr, "Xft.dpi:\t120\n", 1}, // 1.25 rounds down
        {nullptr, "Xft.dpi: 144.5\n", 1},
        {nullptr, "Xft.dpi:\t191.9\n", 1},
        {nullptr, "Xft.dpi:\t288", 3},
        {nullptr, "Xft.dpi:72\n", 1},
        {nullptr, "Xft.dpi:\tlarge\n", 1},
        {nullptr, "Xft.dpi:\t1e3\n", 1},
        {nullptr, "Xft.dpi:\t192.\n", 1},
        {nullptr, "Xft.dpiX:\t192\n", 1}, // another resource
        {nullptr, "XXft.dpi:\t192\n", 1}, // another resource
        {nullptr, "*dpi:\t192\n", 1},     // only the exact name is the desktop's
        {nullptr, "Xft.dpiscale:\t2\n", 1},
        {nullptr, "Xft.dpiscale:\t192\n", 1},
        {nullptr, "Xft.dpiscale:\t3\nXft.dpi:\t192\n", 2},
        {nullptr, "Xft.dpi:\t192\nXft.dpiscale:\t3\n", 2},
        {nullptr, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gdkScale ? c.gdkScale : "(unset)") + " / " +
                     (c.resources ? c.resources : "(none)"));
        EXPECT_EQ(desktopScaleFrom(c.gdkScale, c.resources), c.scale);
    }
}

// What the X desktop says, asked of a private X server: the scale from the root window's
// resources when GDK_SCALE gives none, and a window's full screen from its _NET_WM_STATE.
class XDesktop : public ::testing::Test {
  protected:
    XDesktop() : screen(folder.file("xvfb.log").string()) {
        const char* display = std::getenv("DISPLAY");
        savedDisplay = display ? std::optional<std::string>(display) : std::nullopt;
        const char* gdkScale = std::getenv("GDK_SCALE");
        savedGdkScale = gdkScale ? std::optional<std::string>(gdkScale) : std::nullopt;
        setenv("DISPLAY", screen.displayName().c_str(), 1);
        connection = XOpenDisplay(screen.displayName().c_str());
    }
    ~XDesktop() override {
        if (connection)
            XCloseDisplay(connection);
        restore("DISPLAY", savedDisplay);
        restore("GDK_SCALE", savedGdkScale);
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    TempFolder folder{"morvane-xdesktop"};
    VirtualScreen screen;
    Display* connection = nullptr;
    std::optional<std::string> savedDisplay, savedGdkScale;
};

TEST_F(XDesktop, aGdkScaleThatIsNoWholeNumberLeavesTheScaleToXftDpi) {
    ASSERT_NE(connection, nullptr);
    GameWindow(screen.displayName()).setResources("Xft.dpi:\t192\n");
    const struct {
        const char* gdkScale;
        int scale;
    } cases[] = {{nullptr, 2}, {"1.5", 2}, {"two", 2}, {"0", 2}, {"", 2}, {"3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gdkScale ? c.gdkScale : "(unset)");
        restore("GDK_SCALE", c.gdkScale ? std::optional<std::string>(c.gdkScale) : std::nullopt);
        EXPECT_EQ(desktopScale(), c.scale);
    }
}

TEST_F(XDesktop, aWindowIsFullScreenWhereverItsStateListsIt) {
    ASSERT_NE(connection, nullptr);
    const Window window =
        XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
    const Atom state = XInternAtom(connection, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", False);
    const Atom above = XInternAtom(connection, "_NET_WM_STATE_ABOVE", False);
    const Atom focused = XInternAtom(connection, "_NET_WM_STATE_FOCUSED", False);
    const struct {
        const char* name;
        std::vector<Atom> states;
        bool shown;
    } cases[] = {
        {"alone", {fullScreen}, true},
        {"first", {fullScreen, above, focused}, true},
        {"between", {above, fullScreen, focused}, true},
        {"last", {above, focused, fullScreen}, true},
        {"not listed", {above, focused}, false},
        {"nothing listed", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XChangeProperty(connection, window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(c.states.data()),
                        static_cast<int>(c.states.size()));
        XSync(connection, False);
        EXPECT_EQ(isShownFullScreen(window), std::optional<bool>(c.shown));
    }
}
