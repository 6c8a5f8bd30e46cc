#include "Translate.h"
#include "XLocale.h"

#include <clocale>
#include <sys/stat.h>
#include <unistd.h>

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
}
