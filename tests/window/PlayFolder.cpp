/*
 * Lays out the folders a window test runs in, and reads back through a log which documents the
 * game asked to open.
 */
#include "PlayFolder.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

PlayFolder::PlayFolder() : root_("morvane-window") {
    fs::create_directory(game());
    fs::create_directory(tools());
    fs::path stub = tools() / "xdg-open";
    // The script itself expands $* at each call, so one call adds one line with its arguments
    // joined by spaces.
    write(stub, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + file("opened.log").string() + "'\n");
    fs::permissions(stub, fs::perms::owner_all);
}

void PlayFolder::copyAssets(const fs::path& stagedGame) {
    for (const auto& entry : fs::directory_iterator(stagedGame)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "morvane" || name == "record.mvr") {
            continue;
        }
        // Without copy options an existing target makes copy_file throw, so a second call on the
        // same folder fails.
        fs::copy_file(entry.path(), game() / name);
    }
}

std::vector<std::string> PlayFolder::openedDocuments() const {
    std::vector<std::string> lines;
    // Before the first call there is no log: read then gives an empty string, and the list stays
    // empty.
    std::istringstream log(read(file("opened.log")));
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string PlayFolder::read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PlayFolder::write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
