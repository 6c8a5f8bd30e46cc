#include "Options.h"

#include "Version.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* helpText = R"(Usage: morvane [--scale N]
       morvane --help | --version

A snake game in one window: choose a speed with the mouse, then steer the snake with
the arrow keys for five minutes, eat to grow and score, and beat your record.

Options:
  --scale N, --scale=N  open the window N times its size of 360 x 400 pixels,
                        N a whole number from 1 to 8 (default 1)
  --help                show this help and exit
  --version             show the version and exit

Keys during a game:
  arrow keys  steer; an arrow key also ends a pause
  Space       pause
  F1          pause and open the help page
  R           back to the start screen at once, without keeping the score
  Escape      end the game and the program; the record is saved

The best score is kept in the file record.mvr:
  the installed game    ~/.local/share/morvane/record.mvr
                        ($XDG_DATA_HOME/morvane/record.mvr when XDG_DATA_HOME is set)
  run from its build    record.mvr in the folder it runs in, build/game/
)";

// Writes the answer to --help or --version; a failed write is an error, not a success.
int answer(std::ostream& out, std::ostream& err, std::string_view text) {
    out << text << std::flush;
    if (out)
        return 0;
    err << "morvane: cannot write to the standard output\n";
    return 1;
}

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes there are not one.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// `text` as it may be shown on a terminal: a control character (below a space, DEL, U+0080 to
// U+009F), a byte that is not UTF-8 and a backslash are written as escapes, so that an argument
// cannot move the cursor, change colours or pass for another.
std::string shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = characterLength(text, i);
        const bool control =
            byte < 0x20 || byte == 0x7F ||
            (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (byte == '\\') {
            out += "\\\\";
        } else if (length == 0 || control) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
            length = 1;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

const std::string scaleWanted = "a whole number from 1 to " + std::to_string(Options::largestScale);

int refuse(std::ostream& err, const std::string& why) {
    err << "morvane: " << why << "\nTry 'morvane --help' for more information.\n";
    return Options::badUsage;
}

// The scale written in `text`: digits only, from 1 to the largest; nothing otherwise.
std::optional<int> scaleIn(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > Options::largestScale)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> Options::parse(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string name = argument.substr(0, argument.find('='));
        bool hasValue = name.size() < argument.size();
        if (argument == "--help")
            return answer(out, err, helpText);
        if (argument == "--version")
            return answer(out, err, std::string("morvane ") + gameVersion + "\n");
        if (name == "--help" || name == "--version")
            return refuse(err, "option '" + name + "' takes no value");
        if (name == "--scale") {
            if (!hasValue && i + 1 == argc)
                return refuse(err, "option '--scale' needs a value, " + scaleWanted);
            std::string value = hasValue ? argument.substr(name.size() + 1) : argv[++i];
            std::optional<int> chosen = scaleIn(value);
            if (!chosen)
                return refuse(err, "option '--scale' takes " + scaleWanted + ", not '" +
                                       shown(value) + "'");
            scale = *chosen;
        } else if (argument.size() > 1 && argument.front() == '-') {
            return refuse(err, "unknown option '" + shown(argument) + "'");
        } else {
            return refuse(err,
                          "unexpected argument '" + shown(argument) + "'; the game takes none");
        }
    }
    return std::nullopt;
}
