#include "Translate.h"
#include "Catalogue.h"
#include "Escaped.h"
#include "XLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

const char textDomain[] = "morvane";

// The folder the running program is in, with a trailing slash; empty when it cannot be told.
std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
        return {};
    std::string program(path.data(), static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The language of a locale's or a language's name: "fr" of "fr_CA.UTF-8@euro".
std::string languageOf(const std::string& name) {
    return name.substr(0, name.find_first_of("_.@"));
}

// The languages gettext may look up for the messages: LANGUAGE's list and the messages' locale;
// none in the plain C locale, where it translates nothing.
std::vector<std::string> languagesAskedFor() {
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        return {};
    std::vector<std::string> languages = {languageOf(locale)};
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos;) {
            languages.push_back(languageOf(rest.substr(0, colon)));
            rest.erase(0, colon + 1);
        }
        languages.push_back(languageOf(rest));
    }
    return languages;
}

// The first catalogue in `folder` of a language asked for whose tables do not hold; empty when
// every one holds. Each variant of a language (fr, fr_CA) counts, as gettext may read any.
std::string damagedCatalogueIn(const std::string& folder) {
    const std::vector<std::string> asked = languagesAskedFor();
    DIR* languages = asked.empty() ? nullptr : opendir(folder.c_str());
    if (!languages)
        return {};
    std::string damaged;
    while (const dirent* entry = readdir(languages)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." ||
            std::find(asked.begin(), asked.end(), languageOf(name)) == asked.end())
            continue;
        const std::string path = folder + "/" + name + "/LC_MESSAGES/" + textDomain + ".mo";
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && !catalogueHolds(path)) {
            damaged = path;
            break;
        }
    }
    closedir(languages);
    return damaged;
}

// A damaged catalogue is left alone: gettext would trust its tables and crash.
void refuseDamagedCatalogues() {
    const char* folder = bindtextdomain(textDomain, nullptr);
    const std::string damaged = folder ? damagedCatalogueIn(folder) : std::string();
    if (damaged.empty())
        return;
    translateNothing();
    const std::string message =
        // TRANSLATORS: shown in English whatever the language, since no catalogue is read then.
        formatted(_("the translations in \"%s\" are damaged; the messages are in English"),
                  escaped(damaged).c_str());
    std::fprintf(stderr, "morvane: %s\n", message.c_str());
}

} // namespace

void startTranslations(const char* localeFromProgram) {
    std::setlocale(LC_ALL, "");
    // The player's language, but not their decimal comma: what the game parses and prints stays
    // as it is everywhere.
    std::setlocale(LC_NUMERIC, "C");
    useCharacterTypeXSupports(textDomain);
    const std::string folder = programFolder();
    if (!folder.empty()) {
        const std::string staged = folder + "locale";
        const std::string installed = folder + localeFromProgram;
        bindtextdomain(textDomain, isFolder(staged) ? staged.c_str() : installed.c_str());
    }
    textdomain(textDomain);
    refuseDamagedCatalogues();
}
