#include "HelpPage.h"
#include "Language.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(HelpPage, theLocaleChoosesAShippedPageOrTheEnglishOne) {
    const struct {
        const char* locale;
        const char* page;
    } cases[] = {
        {"fr_FR.UTF-8", "Readme.fr.htm"},
        {"fr_CA.UTF-8@euro", "Readme.fr.htm"},
        {"de", "Readme.de.htm"},
        {"es_MX", "Readme.es.htm"},
        {"pt_BR.UTF-8", "Readme.pt_BR.htm"},
        // Portuguese of Portugal has no page of its own, nor has Portuguese alone: English,
        // as the messages fall back to English for it too.
        {"pt_PT.UTF-8", "Readme.htm"},
        {"pt", "Readme.htm"},
        {"ja_JP.UTF-8", "Readme.htm"},
        {"C", "Readme.htm"},
        {"C.UTF-8", "Readme.htm"},
        {"POSIX", "Readme.htm"},
        {"", "Readme.htm"},
        // Nothing of the value reaches a file name.
        {"../fr", "Readme.htm"},
        {"../../etc/passwd", "Readme.htm"},
        {"fr/../../x", "Readme.htm"},
        {"fr_FR/../x", "Readme.htm"},
        {"/fr", "Readme.htm"},
        {"fr_", "Readme.htm"},
        {"_FR", "Readme.htm"},
        {"fr_FR_x", "Readme.htm"},
        {"FR", "Readme.htm"},
        {"fr\xc3\xa9_FR", "Readme.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpPageFor(c.locale), c.page) << '"' << c.locale << '"';
}

// Each case in a fresh working folder holding the given pages.
class HelpPageInFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char* cwd = getcwd(nullptr, 0);
        ASSERT_NE(cwd, nullptr);
        savedCwd = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
    }

    void TearDown() override { ASSERT_EQ(chdir(savedCwd.c_str()), 0); }

    void ship(const std::string& page) { std::ofstream(folder.path() / page) << "<html>"; }

    TempFolder folder{"morvane-help-page"};
    std::string savedCwd;
};

TEST_F(HelpPageInFolder, theLanguageOfTheMessagesChoosesThePageAndTheFileMustBeThere) {
    for (const char* page : {"Readme.htm", "Readme.fr.htm", "Readme.de.htm"})
        ship(page);
    const struct {
        const char *language, *page;
    } cases[] = {
        {"fr", "Readme.fr.htm"},
        {"de", "Readme.de.htm"},
        {"", "Readme.htm"}, // English, and every language the game does not speak
        // A page the game knows but the folder lacks opens the English one.
        {"es", "Readme.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpPageIn(c.language), c.page) << c.language;
}

TEST(ShippedLanguage, onlyACodeOnTheFixedListCounts) {
    const struct {
        const char *code, *language;
    } cases[] = {
        {"de", "de"},       {"es", "es"},   {"fr", "fr"}, {"pt_BR", "pt_BR"}, {"en", ""},
        {"pt", ""},         {"pt_PT", ""},  {"", ""},     {"../fr", ""},      {"fr/", ""},
        {"fr/../../x", ""}, {"fr.png", ""}, {"FR", ""},   {"fr ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shippedLanguageOf(c.code), c.language) << '"' << c.code << '"';
}

} // namespace
