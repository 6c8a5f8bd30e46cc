#include "Options.h"

#include "Version.h"

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* helpText = R"(Usage: morvane [--scale N] [--fullscreen | --window]
       morvane --help | --version

A snake game in one window: choose a speed with the mouse, then steer the snake with
the arrow keys for five minutes, eat to grow and score, and beat your record.

Options:
  --scale N, --scale=N  open the window N times its size of 360 x 400 pixels,
                        N a whole number from 1 to 8 (default: the size the
                        window had when the game last ended, or the desktop's
                        own scale on the first run)
  --fullscreen          open the game full screen
  --window              open the game in a window
                        (default for both: as when the game last ended)
  --help                show this help and exit
  --version             show the version and exit

Keys during a game:
  arrow keys  steer; an arrow key also ends a pause
  Space       pause
  F1          pause and open the help page
  R           back to the start screen at once, without keeping the score
  Escape      end the game and the program; the record is saved

Whether the window was full screen and its size are remembered in
  $XDG_CONFIG_HOME/morvane/settings (~/.config/morvane/settings by default).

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
        if (name == "--help" || name == "--version" || name == "--fullscreen" ||
            name == "--window") {
            if (hasValue)
                return refuse(err, "option '" + name + "' takes no value");
        }
        if (argument == "--fullscreen" || argument == "--window") {
            fullScreen = argument == "--fullscreen";
            continue;
        }
        if (name == "--scale") {
            if (!hasValue && i + 1 == argc)
                return refuse(err, "option '--scale' needs a value, " + scaleWanted);
            std::string value = hasValue ? argument.substr(name.size() + 1) : argv[++i];
            std::optional<int> chosen = scaleIn(value);
            if (!chosen)
                return refuse(err,
                              "option '--scale' takes " + scaleWanted + ", not '" + value + "'");
            scale = *chosen;
            scaleGiven = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            return refuse(err, "unknown option '" + argument + "'");
        } else {
            return refuse(err, "unexpected argument '" + argument + "'; the game takes none");
        }
    }
    return std::nullopt;
}
