// Locales the C library accepts but Xlib's own list refuses: generated ones it does not know,
// and names with a stray space or newline that the C library forgives. The window opens under
// each, and what the game prints once it talks to X stays in the player's language and charset.

#include "WindowTest.h"

#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct Locale {
    const char* name;
    const char* variable; // the one that names the locale; LANG is C.UTF-8 otherwise
    const char* value;
    const char* generated; // the locale to make with localedef first, or nullptr
    const char* shownWord; // a word of the French message, in the locale's charset
};

std::ostream& operator<<(std::ostream& out, const Locale& locale) {
    return out << locale.name;
}

const char* const frenchWindow = "fen\xC3\xAAtre";

class LocaleTest : public WindowTest, public ::testing::WithParamInterface<Locale> {
  protected:
    // Makes `locale` ("fil_PH.UTF-8") in the test's own folder; false when the machine lacks
    // the locale sources of the `locales` package.
    bool generate(const std::string& locale) {
        const std::string source = locale.substr(0, locale.find('.'));
        const std::string charset = locale.substr(locale.find('.') + 1);
        if (!fs::exists("/usr/bin/localedef") || !fs::exists("/usr/share/i18n/locales/" + source))
            return false;
        // The C library looks for the normalised charset's name ("utf8", "iso88591").
        std::string normalised;
        for (char c : charset)
            if (std::isalnum(static_cast<unsigned char>(c)))
                normalised += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const fs::path made = folder().file("locales");
        fs::create_directories(made);
        ChildProcess::Options options;
        options.argv = {"/usr/bin/localedef",
                        "-i",
                        source,
                        "-f",
                        charset,
                        (made / (source + "." + normalised)).string()};
        options.environment = ChildProcess::environmentWith({});
        options.errorFile = folder().file("localedef.txt").string();
        ChildProcess localedef(options);
        return localedef.waitForExit(60s) == 0;
    }
};

TEST_P(LocaleTest, theWindowOpensAndTheMessagesStayTranslated) {
    const Locale& locale = GetParam();
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {
        {"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LC_MESSAGES", std::nullopt},
        {"LANG", "C.UTF-8"},      {"LANGUAGE", "fr"},
    };
    if (locale.generated) {
        if (!generate(locale.generated))
            GTEST_SKIP() << "cannot make the locale " << locale.generated
                         << ": localedef and the locales package (scripts/packages) are needed; "
                         << PlayFolder::read(folder().file("localedef.txt"));
        environment.emplace_back("LOCPATH", folder().file("locales").string());
    }
    environment.emplace_back(locale.variable, locale.value);
    // Too large for the screen, so that the game says so once it has asked X for the screen.
    arguments = {"--scale", "8"};
    start(environment);
    // The pictures follow the messages' language.
    ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "start.fr.png", 0, 0), 5s), "");
    ASSERT_EQ(kill(game().pid(), SIGTERM), 0);
    EXPECT_EQ(waitForExit(2s), 0);
    EXPECT_NE(errors().find(locale.shownWord), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(
        Locale{"aTrailingSpace", "LANG", "C.UTF-8 ", nullptr, frenchWindow},
        Locale{"aTrailingNewline", "LC_ALL", "C.UTF-8\n", nullptr, frenchWindow},
        Locale{"theCharacterTypeAlone", "LC_CTYPE", "C.UTF-8 ", nullptr, frenchWindow},
        Locale{"filipino", "LANG", "fil_PH.UTF-8", "fil_PH.UTF-8", frenchWindow},
        Locale{"englishOfNigeria", "LC_ALL", "en_NG.UTF-8", "en_NG.UTF-8", frenchWindow},
        Locale{"latin1WithASpace", "LANG", "fr_FR.ISO-8859-1 ", "fr_FR.ISO-8859-1", "fen\xEAtre"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
