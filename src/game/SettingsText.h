#pragma once

#include <string>
#include <vector>

// How the window was when the game last ended: full screen or not, its size as a window, and
// whether it was maximised (the size then the one it had before); and whether the colours carried
// their marks.
struct RememberedWindow {
    bool fullScreen = false;
    int width = 0, height = 0; // 0: that side not remembered
    bool marks = false;
    bool maximized = false;

    bool hasSize() const { return width > 0 && height > 0; }
    bool operator==(const RememberedWindow& other) const {
        return fullScreen == other.fullScreen && width == other.width && height == other.height &&
               marks == other.marks && maximized == other.maximized;
    }
    bool operator!=(const RememberedWindow& other) const { return !(*this == other); }
};

// The settings file's text, as a player may write it by hand: a "name = value" a line, the name
// in any case, spaces anywhere around the "=", comments after "#" or ";" on a line of their own
// or after a value, yes/no/true/false/on/off/1/0 for a switch. Each known name is one row of a
// table of keys (SettingsText.cpp); a line that is not sound costs that line only, and a name the
// game does not know is another version's and is passed over. When the text is changed, only the
// values that change are written, every other line kept as it was.
class SettingsText {
  public:
    // The largest side a remembered window may have: a larger one is read and written as this.
    static constexpr int largestSide = 16384;

    // What `text` says; the sides out of range made to fit. The numbers of the lines that say
    // nothing sound (counted from 1) are added to `badLines`, when given.
    static RememberedWindow parse(const std::string& text, std::vector<int>* badLines = nullptr);
    // `text` made to say `window`: each value that would read otherwise replaced in its own line,
    // a missing key added at the end unless its default says the same, every other line, comment
    // and blank as it was.
    static std::string updated(const std::string& text, const RememberedWindow& window);
    // A new file's text for `window`: a comment that says what the file is, then every key.
    static std::string format(const RememberedWindow& window);
    // `window` with each side as the file can hold it.
    static RememberedWindow storable(const RememberedWindow& window);
};
