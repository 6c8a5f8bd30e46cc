#include "HelpPage.h"

#include "Language.h"

#include <unistd.h>

namespace {

const char englishPage[] = "Readme.htm";

// Each language the help page is written in, and its file: a fixed list, so a locale's value is
// only ever compared, never made into a file name.
const struct {
    const char* language;
    const char* page;
} translatedPages[] = {
    {"de", "Readme.de.htm"},
    {"es", "Readme.es.htm"},
    {"fr", "Readme.fr.htm"},
    {"pt_BR", "Readme.pt_BR.htm"},
};

// The page of exactly `language`, or nothing.
const char* pageOf(const std::string& language) {
    for (const auto& translated : translatedPages) {
        if (language == translated.language)
            return translated.page;
    }
    return nullptr;
}

// Whether `name` is a language alone ("fr") or with its country ("pt_BR"), in letters.
bool isLanguageName(const std::string& name) {
    const size_t underscore = name.find('_');
    const std::string language = name.substr(0, underscore);
    const std::string country = underscore == std::string::npos ? "x" : name.substr(underscore + 1);
    auto letters = [](const std::string& part) {
        if (part.empty())
            return false;
        // ASCII letters only: the player's locale may count other bytes as letters.
        for (char c : part) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return false;
        }
        return true;
    };
    return letters(language) && letters(country);
}

} // namespace

std::string helpPageFor(const std::string& locale) {
    // language[_COUNTRY][.codeset][@modifier]
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (!isLanguageName(name))
        return englishPage;
    if (const char* page = pageOf(name))
        return page;
    if (const char* page = pageOf(name.substr(0, name.find('_'))))
        return page;
    return englishPage;
}

std::string helpPageIn(const std::string& language) {
    const std::string page = helpPageFor(language);
    return access(page.c_str(), R_OK) == 0 ? page : englishPage;
}

std::string helpPage() {
    return helpPageIn(shippedLanguage());
}
