#include "Options.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::optional<int> status;
    int scale = 0;
    std::string out;
    std::string err;
};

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
        {{"-h"}, "unknown option '-h'"},
        {{"--help=yes"}, "'--help' takes no value"},
        {{"--version=2"}, "'--version' takes no value"},
        {{"level"}, "unexpected argument 'level'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"}, // read in order: the error first
    };
    for (const Case& c : cases) {
        Outcome outcome = parse(c.arguments);
        std::string shown =
            c.arguments.front() + std::string(" ") + (c.arguments.size() > 1 ? c.arguments[1] : "");
        EXPECT_EQ(outcome.status, Options::badUsage) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_NE(outcome.err.find("morvane: "), std::string::npos) << shown;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << shown << ": " << outcome.err;
        EXPECT_NE(outcome.err.find("Try 'morvane --help'"), std::string::npos) << shown;
    }
}

TEST(Options, helpAndVersionAnswerOnTheStandardOutputAndEndWithZero) {
    Outcome version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "morvane " MORVANE_VERSION "\n");
    EXPECT_EQ(version.err, "");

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
        out.setstate(std::ios::badbit); // as a full disk or a closed output would leave it
        const char* arguments[] = {"morvane", option};
        Options options;
        EXPECT_EQ(options.parse(2, arguments, out, err), 1) << option;
        EXPECT_NE(err.str().find("cannot write"), std::string::npos) << option;
    }
}

TEST(Options, fullScreenOrWindowTheLastOneGivenAndAScaleGivenOrNot) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<bool> fullScreen;
        bool scaleGiven;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, false},
        {{"--fullscreen"}, true, false},
        {{"--window"}, false, false},
        {{"--window", "--fullscreen"}, true, false},
        {{"--fullscreen", "--scale", "2", "--window"}, false, true},
        {{"--scale=1"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "morvane");
        Options options;
        std::ostringstream out, err;
        EXPECT_FALSE(options.parse(static_cast<int>(arguments.size()), arguments.data(), out, err));
        EXPECT_EQ(options.fullScreen, c.fullScreen) << arguments.size();
        EXPECT_EQ(options.scaleGiven, c.scaleGiven) << arguments.size();
        EXPECT_EQ(out.str() + err.str(), "");
    }
    for (const char* bad : {"--fullscreen=yes", "--window=1"}) {
        Outcome outcome = parse({bad});
        EXPECT_EQ(outcome.status, Options::badUsage) << bad;
        EXPECT_NE(outcome.err.find("takes no value"), std::string::npos) << outcome.err;
    }
    Outcome help = parse({"--help"});
    for (const char* needed : {"--fullscreen", "--window", "~/.config/morvane/settings"})
        EXPECT_NE(help.out.find(needed), std::string::npos) << needed;
}
