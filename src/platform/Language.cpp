#include "Language.h"

#include "Translate.h"

namespace {

// The languages the game has translated pictures and help pages for.
const char* const shippedLanguages[] = {"de", "es", "fr", "pt_BR"};

} // namespace

std::string shippedLanguageOf(const std::string& code) {
    for (const char* language : shippedLanguages) {
        if (code == language)
            return language;
    }
    return {};
}

std::string shippedLanguage() {
    // TRANSLATORS: the code of this catalogue's language, as its file in po/ is named (fr,
    // pt_BR): the game shows the pictures and the help page made for that language.
    return shippedLanguageOf(C_("language code", "en"));
}
