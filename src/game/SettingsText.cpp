// The settings file's text: each line read as its writer meant it, one table row for each key the
// game knows, and a change made to the values alone.

#include "SettingsText.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

namespace {

// Spaces a hand may leave around a name or a value, a carriage return of a file from elsewhere.
constexpr std::string_view blanks = " \t\r\f\v";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// A switch as a person writes it: yes, true, on, 1 or no, false, off, 0, in any case.
std::optional<bool> switchIn(std::string_view value) {
    for (std::string_view on : {"yes", "true", "on", "1"})
        if (sameName(value, on))
            return true;
    for (std::string_view off : {"no", "false", "off", "0"})
        if (sameName(value, off))
            return false;
    return std::nullopt;
}

// A side in pixels: digits, maybe a sign and a fraction ("720.0"), its whole part made to lie
// from 1 to the largest side, so that a size too large for any screen still means "as large as
// can be" and the window then fits it to the monitor.
std::optional<int> sideIn(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    const std::size_t point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction))
        return std::nullopt;
    long long side = 0;
    for (char digit : whole)
        side = std::min<long long>(side * 10 + (digit - '0'), INT_MAX);
    if (negative)
        side = 0;
    return static_cast<int>(std::clamp<long long>(side, 1, SettingsText::largestSide));
}

template <bool RememberedWindow::*setting>
bool readSwitch(std::string_view value, RememberedWindow& window) {
    const std::optional<bool> on = switchIn(value);
    window.*setting = on.value_or(window.*setting);
    return on.has_value();
}

template <bool RememberedWindow::*setting> std::string writeSwitch(const RememberedWindow& window) {
    return window.*setting ? "yes" : "no";
}

template <int RememberedWindow::*side>
bool readSide(std::string_view value, RememberedWindow& window) {
    const std::optional<int> read = sideIn(value);
    window.*side = read.value_or(window.*side);
    return read.has_value();
}

// A side not remembered is not written.
template <int RememberedWindow::*side> std::string writeSide(const RememberedWindow& window) {
    return window.*side > 0 ? std::to_string(window.*side) : std::string();
}

// One setting the file may hold: its name, how its value is read into the window (false: not a
// value it takes), and what the window makes it say (nothing: the key is not written).
struct Key {
    const char* name;
    bool (*read)(std::string_view value, RememberedWindow& window);
    std::string (*write)(const RememberedWindow& window);
};

const Key keys[] = {
    {"fullscreen", readSwitch<&RememberedWindow::fullScreen>,
     writeSwitch<&RememberedWindow::fullScreen>},
    {"width", readSide<&RememberedWindow::width>, writeSide<&RememberedWindow::width>},
    {"height", readSide<&RememberedWindow::height>, writeSide<&RememberedWindow::height>},
    // Maximised, at the size above before it was.
    {"maximized", readSwitch<&RememberedWindow::maximized>,
     writeSwitch<&RememberedWindow::maximized>},
    // Whether each colour carries its mark; off when the line is missing or says nothing sound.
    {"marks", readSwitch<&RememberedWindow::marks>, writeSwitch<&RememberedWindow::marks>},
};

const Key* keyNamed(std::string_view name) {
    for (const Key& key : keys)
        if (sameName(name, key.name))
            return &key;
    return nullptr;
}

// One line of the text, without its newline, and what it holds.
struct Line {
    enum class Kind { nothing, setting, bad };
    std::string text;
    Kind kind = Kind::nothing;
    std::string_view name() const { return trimmed(std::string_view(text).substr(0, equals)); }
    std::string_view value() const {
        return std::string_view(text).substr(valueBegin, valueEnd - valueBegin);
    }
    std::size_t equals = 0, valueBegin = 0, valueEnd = 0; // positions in `text`
};

// What a line holds: nothing for a blank, a comment or a [section] heading; a setting for
// "name = value" with any comment after the value; anything else is bad.
Line lineOf(std::string text) {
    Line line;
    line.text = std::move(text);
    const std::string_view content = trimmed(line.text);
    if (content.empty() || content.front() == '#' || content.front() == ';' ||
        (content.front() == '[' && content.back() == ']'))
        return line;
    line.equals = line.text.find('=');
    if (line.equals == std::string::npos || line.name().empty()) {
        line.kind = Line::Kind::bad;
        return line;
    }
    line.kind = Line::Kind::setting;
    const std::string_view after = std::string_view(line.text).substr(line.equals + 1);
    const std::size_t comment = std::min(after.find('#'), after.find(';'));
    const std::string_view value = trimmed(after.substr(0, comment));
    line.valueBegin =
        value.empty() ? line.equals + 1 : static_cast<std::size_t>(value.data() - line.text.data());
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

std::vector<Line> linesOf(const std::string& text) {
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(lineOf(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return lines;
}

// The last line that sets `key`, which is the one that counts; nothing when none does.
std::optional<std::size_t> lastSetting(const std::vector<Line>& lines, const Key& key) {
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].kind == Line::Kind::setting && sameName(lines[i].name(), key.name))
            return i;
    return std::nullopt;
}

// Whether `line` already says `value` for `key`, however it puts it ("On" for "yes").
bool says(const Line& line, const Key& key, const std::string& value) {
    RememberedWindow read;
    return key.read(line.value(), read) && key.write(read) == value;
}

void setValue(Line& line, const std::string& value) {
    // "height =" gains a space before its new value, as the game writes it.
    const std::string before = line.text.substr(0, line.valueBegin);
    const bool needsSpace = !before.empty() && before.back() == '=';
    line.text = before + (needsSpace ? " " : "") + value + line.text.substr(line.valueEnd);
}

} // namespace

RememberedWindow SettingsText::parse(const std::string& text, std::vector<int>* badLines) {
    RememberedWindow window;
    const std::vector<Line> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        bool sound = line.kind != Line::Kind::bad;
        if (line.kind == Line::Kind::setting)
            if (const Key* key = keyNamed(line.name()))
                sound = key->read(line.value(), window);
        if (!sound && badLines)
            badLines->push_back(static_cast<int>(i + 1));
    }
    return window;
}

std::string SettingsText::updated(const std::string& text, const RememberedWindow& window) {
    const RememberedWindow stored = storable(window);
    std::vector<Line> lines = linesOf(text);
    std::vector<bool> dropped(lines.size(), false);
    std::string added;
    for (const Key& key : keys) {
        const std::string value = key.write(stored);
        const std::optional<std::size_t> last = lastSetting(lines, key);
        if (value.empty()) {
            // Nothing to say: no line of this key may say otherwise.
            for (std::size_t i = 0; i < lines.size(); ++i)
                dropped[i] = dropped[i] || (lines[i].kind == Line::Kind::setting &&
                                            sameName(lines[i].name(), key.name));
        } else if (!last) {
            // A key left out says its default: written only to say something else.
            if (value != key.write(RememberedWindow{}))
                added += std::string(key.name) + " = " + value + "\n";
        } else if (!says(lines[*last], key, value)) {
            setValue(lines[*last], value);
        }
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!dropped[i])
            result += lines[i].text + "\n";
    // A text that did not end its last line keeps it so, unless lines are added after it.
    if (!text.empty() && text.back() != '\n' && added.empty() && !result.empty() && !dropped.back())
        result.pop_back();
    return result + added;
}

std::string SettingsText::format(const RememberedWindow& window) {
    std::string text =
        "# How Morvane's window was when the game last ended; the next start opens\n"
        "# the same way. The size is the window's own, before full screen or maximising.\n";
    const RememberedWindow stored = storable(window);
    for (const Key& key : keys) {
        const std::string value = key.write(stored);
        if (!value.empty())
            text += std::string(key.name) + " = " + value + "\n";
    }
    return text;
}

RememberedWindow SettingsText::storable(const RememberedWindow& window) {
    RememberedWindow stored = window;
    for (int* side : {&stored.width, &stored.height})
        if (*side > 0)
            *side = std::min(*side, largestSide);
    return stored;
}
