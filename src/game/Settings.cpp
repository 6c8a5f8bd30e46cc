// The settings file: where it lives by the XDG rules, what it says, and how it is replaced whole
// so that a failed write never leaves a damaged file.

#include "Settings.h"

#include "Translate.h"
#include "WholeNumber.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const fileName = "settings";
// A file longer than this is not one the game wrote.
constexpr std::size_t longestFile = 64 * 1024;

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Makes `folder` and any missing folder above it, new ones private to the player as the XDG
// rules ask; false, with errno set, when one cannot be made.
bool makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Writes all of `text` to `fd`; false, with errno set, when that fails.
bool writeAll(int fd, const std::string& text) {
    const char* bytes = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t part = ::write(fd, bytes, left);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return false;
        bytes += part;
        left -= static_cast<std::size_t>(part);
    }
    return true;
}

// Puts `text` in place of `path` through a temporary file beside it; false, with errno set,
// when any step fails, and then no temporary file is left behind.
bool replaceFile(const std::string& path, const std::string& text) {
    std::vector<char> temporary(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    temporary.insert(temporary.end(), suffix, suffix + sizeof suffix);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // On disk before the rename, so that a crash leaves the old file or the new one.
    bool done = fchmod(fd, 0644) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && rename(temporary.data(), path.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlink(temporary.data());
        errno = error;
    }
    return done;
}

// The whole file at `path`; nothing, with errno set, when it cannot be read or is far too long.
std::optional<std::string> readFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t part = ::read(fd, buffer, sizeof buffer);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return std::nullopt;
        }
        if (part == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(part));
        if (text.size() > longestFile) {
            close(fd);
            errno = EFBIG;
            return std::nullopt;
        }
    }
    close(fd);
    return text;
}

} // namespace

std::optional<std::string> Settings::folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (isAbsolute(config))
        return std::string(config) + "/morvane";
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return std::string(home) + "/.config/morvane";
    return std::nullopt;
}

RememberedWindow Settings::read(std::ostream& err) {
    const std::optional<std::string> where = folder();
    if (!where)
        return {};
    const std::string path = *where + "/" + fileName;
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        const int error = errno;
        // The first run has no file yet, and maybe no folder.
        // TRANSLATORS: the file's path, then why it cannot be read.
        if (error != ENOENT && error != ENOTDIR)
            err << "morvane: "
                << formatted(_("cannot read the settings in \"%s\": %s; using the default window"),
                             path.c_str(), std::strerror(error))
                << "\n";
        return {};
    }
    const std::optional<RememberedWindow> window = parse(*text);
    if (!window) {
        err << "morvane: "
            << formatted(_("the settings in \"%s\" are damaged; using the default window"),
                         path.c_str())
            << "\n";
        return {};
    }
    return *window;
}

bool Settings::write(const RememberedWindow& window, std::ostream& err) {
    const std::optional<std::string> where = folder();
    if (!where) {
        err << "morvane: "
            << _("HOME is not an absolute path, so the window's size cannot be remembered") << "\n";
        return false;
    }
    const std::string path = *where + "/" + fileName;
    if (makeFolders(*where) && replaceFile(path, format(window)))
        return true;
    const int error = errno;
    // TRANSLATORS: the file's path, then why it cannot be written.
    err << "morvane: "
        << formatted(_("cannot save the settings in \"%s\": %s"), path.c_str(),
                     std::strerror(error))
        << "\n";
    return false;
}

std::optional<RememberedWindow> Settings::parse(const std::string& text) {
    RememberedWindow window;
    std::optional<int> width, height;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        const std::string name = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (name == "fullscreen" || name == "marks") {
            if (value != "yes" && value != "no")
                return std::nullopt;
            (name == "marks" ? window.marks : window.fullScreen) = value == "yes";
        } else if (name == "width" || name == "height") {
            const std::optional<int> side = wholeNumberIn(value, 1, largestSide);
            if (!side)
                return std::nullopt;
            (name == "width" ? width : height) = side;
        } else if (name.empty()) {
            return std::nullopt;
        }
        // Any other name is a setting of another version of the game, and is passed over.
    }
    // A size is both sides or neither.
    if (width.has_value() != height.has_value())
        return std::nullopt;
    if (width) {
        window.width = *width;
        window.height = *height;
    }
    return window;
}

std::string Settings::format(const RememberedWindow& window) {
    std::string text = "# How Morvane's window was when the game last ended; the next start opens\n"
                       "# the same way. The size is the window's when it is not full screen.\n";
    text += std::string("fullscreen = ") + (window.fullScreen ? "yes" : "no") + "\n";
    text += std::string("marks = ") + (window.marks ? "yes" : "no") + "\n";
    if (window.hasSize())
        text += "width = " + std::to_string(window.width) +
                "\nheight = " + std::to_string(window.height) + "\n";
    return text;
}
