// The game's pictures and status bar in the language gettext chose for the messages: the
// translated picture where there is one, the English one where it is missing (silently) or
// damaged (in one line), and the status bar's words from the catalogue.

#include "GameFixture.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>

namespace {

// The game's own catalogues, as the build stages them beside the program, read under a locale
// every system has, in the language asked for.
class Language : public GameFixture {
  protected:
    void speak(const char* language) {
        setenv("LANGUAGE", language, 1);
        // Setting the locale again makes gettext read LANGUAGE afresh.
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        bindtextdomain("morvane", MORVANE_GAME_DIR "/locale");
        bind_textdomain_codeset("morvane", "UTF-8");
        textdomain("morvane");
    }

    void TearDown() override {
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
        GameFixture::TearDown();
    }
};

// A first screen, then a game paused once, after the record has shown, and left with Escape.
void scriptAPausedGame() {
    click::start();
    standin::ticks(15);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
}

} // namespace

TEST_F(Language, theCataloguesLanguageChoosesThePicturesAndTheStatusBarsWords) {
    const struct {
        const char* language;
        std::string start, pause, score, record;
    } cases[] = {
        {"de", "start.de.png", "pause.de.png", "PUNKTE  0", "REKORD  0"},
        {"fr:de", "start.fr.png", "pause.fr.png", "SCORE  0", "RECORD  0"},
        {"pt_BR", "start.pt_BR.png", "pause.pt_BR.png", "PONTOS  0", "RECORDE  0"},
        // A language the game has no catalogue for is English, as its messages are.
        {"ja", "start.png", "pause.png", "SCORE  0", "RECORD  0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        standin::reset();
        speak(c.language);
        scriptAPausedGame();
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(errors, "");
        EXPECT_TRUE(drawn(c.start));
        EXPECT_TRUE(drawn(c.pause));
        std::vector<std::string> texts;
        for (const standin::Frame& frame : gameFrames())
            for (const std::string& text : standin::texts(frame))
                texts.push_back(text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.score), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.record), texts.end());
    }
}

TEST_F(Language, theStatusBarsWordsAreUtf8WhateverCharsetTheMessagesAreIn) {
    speak("es");
    // As for a terminal that reads ISO-8859-1.
    bind_textdomain_codeset("morvane", "ISO-8859-1");
    scriptAPausedGame();
    EXPECT_EQ(runProgram(), 0);
    std::vector<std::string> texts;
    for (const standin::Frame& frame : gameFrames())
        for (const std::string& text : standin::texts(frame))
            texts.push_back(text);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "R\xC3\x89"
                        "CORD  0"),
              texts.end());
    EXPECT_STREQ(bind_textdomain_codeset("morvane", nullptr), "ISO-8859-1") << "given back";
}

TEST_F(Language, aMissingTranslatedPictureGivesTheEnglishOneSilently) {
    speak("fr");
    standin::fail("start.fr.png");
    scriptAPausedGame();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(drawn("start.png"));
    EXPECT_FALSE(drawn("start.fr.png"));
    EXPECT_TRUE(drawn("pause.fr.png")) << "the others are still French";
}

TEST_F(Language, aDamagedTranslatedPictureGivesTheEnglishOneAndOneLineNamingIt) {
    speak("fr");
    std::ofstream("start.fr.png") << "not a picture";
    standin::damage("start.fr.png");
    scriptAPausedGame();
    EXPECT_EQ(runProgram(), 0);
    // In French, as every message is.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("charger"), std::string::npos) << errors;
    EXPECT_NE(errors.find("start.fr.png"), std::string::npos) << errors;
    EXPECT_TRUE(drawn("start.png"));
    EXPECT_FALSE(drawn("start.fr.png"));
    EXPECT_TRUE(standin::liveObjects().empty());
}
