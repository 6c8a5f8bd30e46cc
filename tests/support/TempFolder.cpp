/*
 * Makes a uniquely named folder, enters it on request, and on destruction goes back before
 * deleting it, ignoring errors there.
 */
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    path_ = fs::canonical(pattern);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!previous_.empty())
        fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void TempFolder::enter() {
    // Entering twice must keep the first directory to return to.
    if (previous_.empty())
        previous_ = fs::current_path();
    fs::current_path(path_);
}
