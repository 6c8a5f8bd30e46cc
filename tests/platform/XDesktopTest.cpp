// The desktop's scale factor from GDK_SCALE and the X resources.

#include "XDesktop.h"

#include <gtest/gtest.h>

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
        {nullptr, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gdkScale ? c.gdkScale : "(unset)") + " / " +
                     (c.resources ? c.resources : "(none)"));
        EXPECT_EQ(desktopScaleFrom(c.gdkScale, c.resources), c.scale);
    }
}
