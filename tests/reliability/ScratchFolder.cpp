/*
 * Moves the whole process into a uniquely named folder, then back.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <string>

ScratchFolder::ScratchFolder() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::filesystem::current_path(folder);
}

ScratchFolder::~ScratchFolder() {
    // Step out first, so the working directory is not the one deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
