#include "Options.h"

#include "Escaped.h"
#include "Translate.h"
#include "Version.h"
#include "WholeNumber.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// The answer to --help, one paragraph for each translation, joined by blank lines.
constexpr const char* helpParagraphs[] = {
    // TRANSLATORS: keep the option names, the command's name and the N of --scale as they are.
    // Keep every line of this help within 80 columns.
    N_("Usage: morvane [--scale N]\n"
       "               [--fullscreen | --window] [--marks | --no-marks]\n"
       "       morvane -h | --help | --version\n"),
    N_("A snake game in one window: choose a speed with the mouse, then steer the\n"
       "snake with the arrow keys for five minutes, eat to grow and score, and beat\n"
       "your record.\n"),
    N_("Options:\n"
       "  --scale N, --scale=N  open the window N times its size of 360 x 400 pixels,\n"
       "                        N a whole number from 1 to 8\n"
       "  --fullscreen          open the game full screen\n"
       "  --window              open the game in a window\n"
       "  --marks               draw a mark of its colour's own shape on each food,\n"
       "                        body segment and the target square\n"
       "  --no-marks            draw the colours only\n"
       "  -h, --help            show this help and exit\n"
       "  --version             show the version and exit\n"),
    // TRANSLATORS: keep the file and folder names and XDG_CONFIG_HOME as they are.
    N_("Without --scale, --fullscreen or --window the game opens as it last ended: full\n"
       "screen, or in a window of that size; the first time, at the desktop's own scale.\n"
       "This is kept in $XDG_CONFIG_HOME/morvane/settings (~/.config/morvane/settings\n"
       "by default).\n"),
    // TRANSLATORS: the marks' shapes as the help page names them.
    N_("Colour marks help when some of the colours look alike: red a plus, green a\n"
       "triangle, blue a bar, yellow a ring, magenta a slash, cyan two dots, white\n"
       "food a star; the head has none. The square at the top left of the start\n"
       "screen turns them on and off. Without --marks or --no-marks they are as they\n"
       "were last time.\n"),
    // TRANSLATORS: name the keys as they are printed on the player's keyboard.
    N_("Keys during a game:\n"
       "  arrow keys  steer; an arrow key also ends a pause\n"
       "  Space       pause\n"
       "  F1          pause and open the help page\n"
       "  F11         full screen, or back to a window; on the start screen too\n"
       "  R           back to the start screen at once, without keeping the score\n"
       "  Escape      end the game and the program; the record is saved\n"),
    // TRANSLATORS: "d-pad" is the pad's cross of four arrows; START is the start screen's button.
    N_("With a gamepad:\n"
       "  d-pad or left stick  steer, as the arrow keys do; on the start screen, left\n"
       "                       and right choose the speed\n"
       "  any button           pause; on the start screen, START\n"
       "  A pad unplugged during a game pauses it. A d-pad that the system reports\n"
       "  only as buttons, not as a hat switch, does not steer; use the stick.\n"),
    // TRANSLATORS: keep the file and folder names and XDG_DATA_HOME as they are.
    N_("The best score is kept in the file record.mvr:\n"
       "  the installed game    ~/.local/share/morvane/record.mvr\n"
       "                        ($XDG_DATA_HOME/morvane/record.mvr when XDG_DATA_HOME\n"
       "                        is set)\n"
       "  run from its build    record.mvr in the folder it runs in, build/game/\n"),
};

// The whole answer to --help, in the player's language.
std::string helpText() {
    std::string text;
    for (const char* paragraph : helpParagraphs)
        text += (text.empty() ? "" : "\n") + std::string(_(paragraph));
    return text;
}

// Writes the answer to --help or --version; a failed write is an error, not a success.
int answer(std::ostream& out, std::ostream& err, std::string_view text) {
    out << text << std::flush;
    if (out)
        return 0;
    err << "morvane: " << _("cannot write to the standard output") << "\n";
    return 1;
}

int refuse(std::ostream& err, const std::string& why) {
    err << "morvane: " << why << "\n" << _("Try 'morvane --help' for more information.") << "\n";
    return Options::badUsage;
}

} // namespace

std::optional<int> Options::parse(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string name = argument.substr(0, argument.find('='));
        bool hasValue = name.size() < argument.size();
        if (argument == "--help" || argument == "-h")
            return answer(out, err, helpText());
        if (argument == "--version")
            // TRANSLATORS: the answer to --version; the program's name stays as it is.
            return answer(out, err, formatted(_("morvane %s\n"), gameVersion));
        if (name == "--help" || name == "-h" || name == "--version" || name == "--fullscreen" ||
            name == "--window" || name == "--marks" || name == "--no-marks") {
            if (hasValue)
                return refuse(err, formatted(_("option '%s' takes no value"), name.c_str()));
        }
        if (argument == "--fullscreen" || argument == "--window") {
            fullScreen = argument == "--fullscreen";
            continue;
        }
        if (argument == "--marks" || argument == "--no-marks") {
            marks = argument == "--marks";
            continue;
        }
        if (name == "--scale") {
            if (!hasValue && i + 1 == argc)
                return refuse(err,
                              formatted(_("option '--scale' needs a value, a whole number from 1 "
                                          "to %d"),
                                        largestScale));
            std::string value = hasValue ? argument.substr(name.size() + 1) : argv[++i];
            std::optional<int> chosen = wholeNumberIn(value, 1, largestScale);
            if (!chosen)
                return refuse(err,
                              formatted(_("option '--scale' takes a whole number from 1 to %d, "
                                          "not '%s'"),
                                        largestScale, escaped(value).c_str()));
            scale = *chosen;
            scaleGiven = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            return refuse(err, formatted(_("unknown option '%s'"), escaped(argument).c_str()));
        } else {
            return refuse(err, formatted(_("unexpected argument '%s'; the game takes none"),
                                         escaped(argument).c_str()));
        }
    }
    return std::nullopt;
}
