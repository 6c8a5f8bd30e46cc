// The window in the language gettext chooses for the messages: the French start screen, pause
// and status bar, LANGUAGE counting under a locale every system has, and English where the
// locale is C or one the game does not speak.

#include "WindowTest.h"

#include <X11/keysym.h>

namespace {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

Environment speaking(const char* lang, const char* language) {
    return {{"LC_ALL", std::nullopt},
            {"LC_MESSAGES", std::nullopt},
            {"LANG", lang},
            {"LANGUAGE", language ? std::optional<std::string>(language) : std::nullopt}};
}

// The rightmost column of the status bar's text between two columns; -1 when there is none.
int textRightEdge(const Frame& frame, int from, int to) {
    const Rgb text{255, 255, 255};
    int right = -1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < 20; ++y)
            if (frame.at(x, y) == text)
                right = x;
    return right;
}

class Language : public WindowTest {};

} // namespace

TEST_F(Language, aFrenchPlayerSeesTheFrenchStartScreenPauseAndStatusBar) {
    start(speaking("C.UTF-8", "fr"));
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "start.fr.png", 0, 0), 5s), "");
    clickStart();
    const Frame game = waitForGameFrame();
    ASSERT_TRUE(isGameFrame(game));
    // "SCORE  0" is French too: its ink ends where the English does, well before the record.
    EXPECT_EQ(textRightEdge(game, 0, 144), 52);
    window().press(XK_space);
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.fr.png", 0, 0), 2s), "");
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

TEST_F(Language, languageChoosesGermanUnderTheCUtf8LocaleAndTheNumberFollowsTheWord) {
    start(speaking("C.UTF-8", "de"));
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "start.de.png", 0, 0), 5s), "");
    clickStart();
    const Frame game = waitForGameFrame();
    ASSERT_TRUE(isGameFrame(game));
    // "PUNKTE  0" from x = 10: 49 pixels, wider than the English, and short of the record.
    EXPECT_EQ(textRightEdge(game, 0, 144), 58);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

// Under these the window shows the English pictures and status bar.
struct Locale {
    const char* name;
    const char* lang;
    const char* language;
};

std::ostream& operator<<(std::ostream& out, const Locale& locale) {
    return out << locale.name;
}

class English : public WindowTest, public ::testing::WithParamInterface<Locale> {};

TEST_P(English, theCLocaleAndALanguageTheGameDoesNotSpeakShowTheEnglishPictures) {
    start(speaking(GetParam().lang, GetParam().language));
    EXPECT_EQ(waitForScreen(startScreen(), 5s), "");
    clickStart();
    EXPECT_EQ(textRightEdge(waitForGameFrame(), 0, 144), 52);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

// LANGUAGE does not count under C; Japanese is not generated here, and has no catalogue.
INSTANTIATE_TEST_SUITE_P(Locales, English,
                         ::testing::Values(Locale{"C", "C", "de"},
                                           Locale{"ja_JP", "ja_JP.UTF-8", nullptr},
                                           Locale{"ja", "C.UTF-8", "ja"}),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             return std::string(info.param.name);
                         });
