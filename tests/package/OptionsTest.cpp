/*
 * Feeds command lines to Options::parse and checks the three things it can give back: an exit
 * status or none, the settings it stored, and the text written to the two streams it was handed.
 * No status means the game goes on to play; a status means the run ends there, with an answer on
 * one stream or a message on the other. Most tests are tables of cases run through one helper,
 * which starts each time from a fresh Options, so no setting carries over between cases. The last
 * test takes its command lines from the desktop entry file instead.
 */
#include "Options.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty status means the game would start. The strings are copies of the streams' contents, so
// an Outcome stays valid after the arguments and streams are gone.
struct Outcome {
    std::optional<int> status;
    int scale = 0;
    std::string out;
    std::string err;
};

// Takes the list by value because it puts the program's name in front, as argv[0]. Unlike main's
// argv, the array has no null pointer after the last argument, so Options::parse has to stop at
// the count.
Outcome parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "morvane");
    Options options;
    std::ostringstream out, err;
    Outcome outcome;
    outcome.status = options.parse(static_cast<int>(arguments.size()), arguments.data(), out, err);
    outcome.scale = options.scale;
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

} // namespace

TEST(Options, aGameIsPlayedWithoutOptionsOrWithAScaleFromOneToEight) {
    struct Case {
        std::vector<const char*> arguments;
        int scale;
    };
    std::vector<Case> cases = {
        {{}, 1},
        {{"--scale", "1"}, 1},
        {{"--scale", "8"}, 8},
        {{"--scale=3"}, 3},
        {{"--scale", "2", "--scale=5"}, 5}, // the last one counts
    };
    for (const Case& c : cases) {
        Outcome outcome = parse(c.arguments);
        // back() on an empty vector is undefined, hence the separate label for the case without
        // arguments.
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_FALSE(outcome.status.has_value()) << shown;
        EXPECT_EQ(outcome.scale, c.scale) << shown;
        EXPECT_EQ(outcome.out + outcome.err, "") << shown;
    }
}

TEST(Options, aBadScaleOrOptionEndsWithStatusTwoAMessageAndAHint) {
    struct Case {
        std::vector<const char*> arguments;
        std::string named; // what the message must name
    };
    // The row of twenty nines is a number larger than 64 bits can hold, so it must be refused
    // rather than wrapped into range. In the row that gives the option twice, the first, good
    // value does not excuse the missing second one.
    std::vector<Case> cases = {
        {{"--scale", "0"}, "'--scale'"},
        {{"--scale", "9"}, "'--scale'"},
        {{"--scale", "-2"}, "'--scale'"},
        {{"--scale", "+2"}, "'--scale'"},
        {{"--scale", "1.5"}, "'--scale'"},
        {{"--scale", "2x"}, "'--scale'"},
        {{"--scale", " 2"}, "'--scale'"},
        {{"--scale", "two"}, "'--scale'"},
        {{"--scale", "99999999999999999999"}, "'--scale'"},
        {{"--scale=0"}, "'--scale'"},
        {{"--scale="}, "'--scale'"},
        {{"--scale"}, "'--scale' needs a value"},
        {{"--scale", "2", "--scale"}, "'--scale' needs a value"},
        {{"--sca", "2"}, "unknown option '--sca'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help=yes"}, "'--help' takes no value"},
        {{"-h=yes"}, "'-h' takes no value"},
        {{"--version=2"}, "'--version' takes no value"},
        {{"level"}, "unexpected argument 'level'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"}, // read in order: the error first
    };
    for (const Case& c : cases) {
        Outcome outcome = parse(c.arguments);
        std::string shown =
            c.arguments.front() + std::string(" ") + (c.arguments.size() > 1 ? c.arguments[1] : "");
        // An empty optional never equals 2, so a command line wrongly accepted fails here too.
        EXPECT_EQ(outcome.status, 2) << shown; // the number the manual gives
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_NE(outcome.err.find("morvane: "), std::string::npos) << shown;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << shown << ": " << outcome.err;
        EXPECT_NE(outcome.err.find("Try 'morvane --help'"), std::string::npos) << shown;
    }
}

TEST(Options, helpAndVersionAnswerOnTheStandardOutputAndEndWithZero) {
    // -h is --help, as most programs take it.
    EXPECT_EQ(parse({"-h"}).out, parse({"--help"}).out);
    EXPECT_EQ(parse({"-h"}).status, 0);
    Outcome version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    // The pieces are joined at compile time, so MORVANE_VERSION must be defined as a string
    // literal.
    EXPECT_EQ(version.out, "morvane " MORVANE_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // The scale is accepted, then the help ends the parse with 0. The unknown option behind it is
    // never reached, so the error stream stays empty.
    Outcome help = parse({"--scale", "2", "--help", "--bogus"}); // answered when reached
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* needed :
         {"Usage: morvane", "--scale N", "--help", "--version", "Escape",
          "~/.local/share/morvane/record.mvr", "$XDG_DATA_HOME/morvane", "build/game/"}) {
        EXPECT_NE(help.out.find(needed), std::string::npos) << needed;
    }
}

TEST(Options, anAnswerThatCannotBeWrittenIsAFailure) {
    for (const char* option : {"--help", "--version"}) {
        std::ostringstream out, err;
        // With badbit set every insertion fails, and only the stream's state tells the parser so.
        // The status is then 1, distinct from the 2 of a bad command line.
        out.setstate(std::ios::badbit); // as a full disk or a closed output would leave it
        const char* arguments[] = {"morvane", option};
        Options options;
        EXPECT_EQ(options.parse(2, arguments, out, err), 1) << option;
        EXPECT_NE(err.str().find("cannot write"), std::string::npos) << option;
    }
}

TEST(Options, anArgumentIsQuotedSoThatNoControlCharacterReachesTheTerminal) {
    struct Case {
        std::vector<const char*> arguments;
        std::string quoted; // as the message shows it
    };
    // One literal is written in two pieces because a hex escape takes in every hex digit that
    // follows: unsplit, the 3 and 1 would become part of the \x9b escape.
    const std::vector<Case> cases = {
        {{"--\x1b]0;owned\x07"}, "'--\\x1B]0;owned\\x07'"},
        {{"--scale", "\x1b[2J"}, "'\\x1B[2J'"},
        {{"--scale=1\r\n"}, "'1\\x0D\\x0A'"},
        {{"level\x7f"}, "'level\\x7F'"},
        {{"--\xc2\x9b"
          "31m"},
         "'--\\xC2\\x9B31m'"},                       // U+009B, the one-byte CSI
        {{"--\xff\xc3"}, "'--\\xFF\\xC3'"},          // no UTF-8
        {{"--a\\x1B"}, "'--a\\\\x1B'"},              // a backslash written as such
        {{"--caf\xc3\xa9", "x"}, "'--caf\xc3\xa9'"}, // a letter stays as it is
        {{"ni\xc3\xb1o\xe2\x80\x94"}, "'ni\xc3\xb1o\xe2\x80\x94'"},
    };
    for (const Case& c : cases) {
        Outcome outcome = parse(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.quoted;
        EXPECT_NE(outcome.err.find(c.quoted), std::string::npos) << outcome.err;
        // Where char is signed, the bytes of an accented letter are negative and would fail the
        // comparison without the cast. The newline is let through because it ends the message's
        // own lines.
        for (char byte : outcome.err)
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20) << outcome.err;
    }
}

TEST(Options, fullScreenOrWindowMarksOrNotTheLastOneGivenAndAScaleGivenOrNot) {
    // The optionals have three states: not given, on and off. An empty one differs from false, so
    // the rows tell no option at all from --window or --no-marks.
    struct Case {
        std::vector<const char*> arguments;
        std::optional<bool> fullScreen;
        bool scaleGiven;
        std::optional<bool> marks = std::nullopt;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, false},
        {{"--fullscreen"}, true, false},
        {{"--window"}, false, false},
        {{"--window", "--fullscreen"}, true, false},
        {{"--fullscreen", "--scale", "2", "--window"}, false, true},
        {{"--scale=1"}, std::nullopt, true},
        {{"--marks"}, std::nullopt, false, true},
        {{"--no-marks"}, std::nullopt, false, false},
        {{"--marks", "--fullscreen", "--no-marks"}, true, false, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        // Calls the parser directly, since Outcome does not carry the three settings compared
        // below.
        arguments.insert(arguments.begin(), "morvane");
        Options options;
        std::ostringstream out, err;
        EXPECT_FALSE(options.parse(static_cast<int>(arguments.size()), arguments.data(), out, err));
        EXPECT_EQ(options.fullScreen, c.fullScreen) << arguments.size();
        EXPECT_EQ(options.scaleGiven, c.scaleGiven) << arguments.size();
        EXPECT_EQ(options.marks, c.marks) << arguments.size();
        EXPECT_EQ(out.str() + err.str(), "");
    }
    // The last of these has nothing after its equals sign, and still counts as given a value.
    for (const char* bad : {"--fullscreen=yes", "--window=1", "--marks=yes", "--no-marks="}) {
        Outcome outcome = parse({bad});
        EXPECT_EQ(outcome.status, 2) << bad; // the number the manual gives
        EXPECT_NE(outcome.err.find("takes no value"), std::string::npos) << outcome.err;
    }
    Outcome help = parse({"--help"});
    for (const char* needed : {"--fullscreen", "--window", "~/.config/morvane/settings"})
        EXPECT_NE(help.out.find(needed), std::string::npos) << needed;
}

TEST(Options, everyCommandOfTheDesktopEntryIsOneThatPlays) {
    // The entry's own command and each of its actions' (the menu's "Play in full screen").
    std::ifstream entry(MORVANE_DESKTOP_ENTRY);
    // Stops here because an unreadable file would give the loop no lines to check.
    ASSERT_TRUE(entry) << "cannot read " << MORVANE_DESKTOP_ENTRY;
    int commands = 0;
    for (std::string line; std::getline(entry, line);) {
        if (line.rfind("Exec=", 0) != 0)
            continue;
        ++commands;
        // Drops the five characters of "Exec=" and splits at white space, with no regard for
        // quotes. A line "Exec=morvane --window %f" would give "morvane" and "--window".
        std::istringstream words(line.substr(5));
        std::vector<std::string> command;
        for (std::string word; words >> word;)
            if (word.size() != 2 || word[0] != '%') // a field code the menu fills in
                command.push_back(word);
        ASSERT_FALSE(command.empty()) << line;
        EXPECT_EQ(command.front(), "morvane") << line;
        // Starts at 1 because the helper adds the program's name itself. The pointers lead into
        // the strings of command, which must not change until the parse is done.
        std::vector<const char*> arguments;
        for (std::size_t i = 1; i < command.size(); ++i)
            arguments.push_back(command[i].c_str());
        Outcome outcome = parse(arguments);
        EXPECT_FALSE(outcome.status.has_value()) << line << ": " << outcome.err;
        EXPECT_EQ(outcome.out + outcome.err, "") << line;
    }
    // Without this count, an entry that lost its commands would pass with nothing checked.
    EXPECT_GE(commands, 2) << "the entry's command and its full-screen action's";
}
