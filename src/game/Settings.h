#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// How the window was when the game last ended: full screen or not, and its size as a window;
// and whether the colours carried their marks.
struct RememberedWindow {
    bool fullScreen = false;
    int width = 0, height = 0; // 0 x 0: no size remembered
    bool marks = false;

    bool hasSize() const { return width > 0 && height > 0; }
    bool operator==(const RememberedWindow& other) const {
        return fullScreen == other.fullScreen && width == other.width && height == other.height &&
               marks == other.marks;
    }
    bool operator!=(const RememberedWindow& other) const { return !(*this == other); }
};

// The player's settings file, "settings" in $XDG_CONFIG_HOME/morvane/ (~/.config/morvane/ when
// XDG_CONFIG_HOME is unset, empty or relative): plain text, a "name = value" a line, "#"
// comments. It is replaced whole through a temporary file in the same folder, so a write cut
// short leaves the old file as it was. The record file is not kept here.
class Settings {
  public:
    // The largest side a remembered window may have; anything larger is taken as damage.
    static constexpr int largestSide = 16384;

    // The settings folder by the XDG base directory rules; nothing without an absolute HOME.
    static std::optional<std::string> folder();
    // The remembered window; the defaults when there is no file yet, and the defaults with one
    // line on `err` when the file cannot be read or holds anything but sound values.
    static RememberedWindow read(std::ostream& err);
    // Stores `window`; false, with one line on `err`, when the folder or the file cannot be
    // written.
    static bool write(const RememberedWindow& window, std::ostream& err);

    // The window a file's text describes; nothing when the text is damaged or absurd.
    static std::optional<RememberedWindow> parse(const std::string& text);
    // The text that parse reads back as `window`.
    static std::string format(const RememberedWindow& window);
};
