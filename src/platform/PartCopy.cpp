#include "PartCopy.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

const char* const extensionName = "GLX_MESA_copy_sub_buffer";

// Found by findPartCopy; null while none was found.
CopySubBuffer copySubBuffer = nullptr;

// Whether the space-separated list `extensions` names `name` itself, not a longer name that
// begins with it.
bool listNames(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

// The X screen of the context current on this thread, or -1.
int currentScreen(Display* display) {
    int screen = -1;
    if (glXQueryContext(display, glXGetCurrentContext(), GLX_SCREEN, &screen) != Success)
        return -1;
    return screen;
}

} // namespace

bool findPartCopy() {
    copySubBuffer = nullptr;
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentContext() || glXGetCurrentDrawable() == None)
        return false;
    const int screen = currentScreen(display);
    const char* extensions = screen < 0 ? nullptr : glXQueryExtensionsString(display, screen);
    if (!extensions || !listNames(extensions, extensionName))
        return false;
    copySubBuffer = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    return copySubBuffer != nullptr;
}

void copyParts(const DrawableRect* rects, int count, int drawableHeight) {
    if (!copySubBuffer)
        return;
    // The library's own connection and drawable (a GLX window, not the X window itself).
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || drawable == None)
        return;
    // GL counts rows from the bottom.
    for (int i = 0; i < count; ++i)
        copySubBuffer(display, drawable, rects[i].x, drawableHeight - rects[i].y - rects[i].height,
                      rects[i].width, rects[i].height);
}

std::optional<DrawableSize> takeDrawableSize(unsigned long window) {
    Display* display = glXGetCurrentDisplay();
    if (!copySubBuffer || !display || window == 0)
        return std::nullopt;
    // No other client's request runs while the server is held, so the size read here is the one
    // the renderer reads next: a window manager resizing the window in between would otherwise
    // leave the renderer at a size the game never hears of before its next copy.
    XGrabServer(display);
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    const bool known =
        XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
    // Reading a pixel makes the renderer check its drawable, as its first drawing after a swap
    // would: it asks the server the size and sizes its back buffer to it.
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    XUngrabServer(display);
    XFlush(display);
    if (!known)
        return std::nullopt;
    return DrawableSize{static_cast<int>(width), static_cast<int>(height)};
}
