#include "HelpPage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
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

// Each case in a fresh working folder holding the given pages, with the locale variables set.
class HelpPageInFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char* cwd = getcwd(nullptr, 0);
        savedCwd = cwd;
        std::free(cwd);
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
    }

    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i)
            set(variables[i], saved[i] ? saved[i]->c_str() : nullptr);
        ASSERT_EQ(chdir(savedCwd.c_str()), 0);
    }

    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    void ship(const std::string& page) { std::ofstream(folder.path() / page) << "<html>"; }

    static constexpr const char* variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    TempFolder folder{"morvane-help-page"};
    std::string savedCwd;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(HelpPageInFolder, theFirstOfLcAllLcMessagesAndLangThatIsSetCountsAndTheFileMustBeThere) {
    for (const char* page : {"Readme.htm", "Readme.fr.htm", "Readme.de.htm"})
        ship(page);
    const struct {
        const char *lcAll, *lcMessages, *lang, *page;
    } cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "Readme.fr.htm"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "Readme.de.htm"},
        {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "Readme.htm"},
        {"", "", "de_AT", "Readme.de.htm"}, // an empty variable is as good as unset
        {nullptr, nullptr, nullptr, "Readme.htm"},
        // A page the game knows but the folder lacks opens the English one.
        {nullptr, nullptr, "es_ES.UTF-8", "Readme.htm"},
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(helpPage(), c.page)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
