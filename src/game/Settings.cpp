// The settings file: where it lives by the XDG rules, how it is read without waiting on anything
// but a regular file, and how it is replaced whole, in a folder of the player's own, so that a
// failed write never leaves a damaged file and no planted link leads the write elsewhere.

#include "Settings.h"

#include "Escaped.h"
#include "SessionSignals.h"
#include "Translate.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const fileName = "settings";
// A file longer than this is not one the game or a player wrote.
constexpr std::size_t longestFile = 64 * 1024;

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

void say(std::ostream& err, const std::string& line) {
    err << "morvane: " << line << "\n";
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

// Why the file is not read: not a regular file, or an errno.
struct Unread {
    bool notAFile = false;
    int error = 0;
};

// Reads all of the open file `fd` into `text`; false, with errno set, when that fails or the
// file is far too long.
bool readAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t part = ::read(fd, buffer, sizeof buffer);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return false;
        if (part == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(part));
        if (text.size() > longestFile) {
            errno = EFBIG;
            return false;
        }
    }
}

// The whole regular file at `path`, or why not. A FIFO, a device or a folder (or a link to one)
// is opened without waiting and never read: a FIFO would hold the game before its window.
std::optional<std::string> readFile(const std::string& path, Unread& why) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why.error = errno;
        return std::nullopt;
    }
    struct stat file;
    std::string text;
    bool read = false;
    if (fstat(fd, &file) != 0)
        why.error = errno;
    else if (!S_ISREG(file.st_mode))
        why.notAFile = true;
    else if (!(read = readAll(fd, text)))
        why.error = errno;
    close(fd);
    if (!read)
        return std::nullopt;
    return text;
}

// Why a folder is not written in: a link another user could have made on the way, a folder that
// is not the effective user's own, or an errno; with the path concerned.
struct Refusal {
    enum class Kind { none, link, notOwn, error } kind = Kind::none;
    std::string at;
    int error = 0;
};

// Whether an entry of `owner`'s could have been made by no other user than this one or root.
bool trusted(uid_t owner) {
    return owner == 0 || owner == geteuid();
}

// Opens the folder `name` inside the open folder `here` (whose path is `at`), making it private
// to the player when missing, as the XDG rules ask; -1, with `why` said, when it may not be used.
int enterFolder(int here, const std::string& at, const std::string& name, Refusal& why) {
    const std::string path = at + "/" + name;
    // A folder that may be searched but not listed is still one to walk through.
    constexpr int asFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
    struct stat folder, entry;
    if (fstat(here, &folder) != 0) {
        why = {Refusal::Kind::error, at, errno};
        return -1;
    }
    if (fstatat(here, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            why = {Refusal::Kind::error, path, errno};
            return -1;
        }
        if (folder.st_uid != geteuid()) {
            why = {Refusal::Kind::notOwn, at.empty() ? "/" : at, 0};
            return -1;
        }
        if (mkdirat(here, name.c_str(), 0700) != 0 && errno != EEXIST) {
            why = {Refusal::Kind::error, path, errno};
            return -1;
        }
    } else if (S_ISLNK(entry.st_mode)) {
        // A link is followed only when no other user could have made it or put it there.
        if (!trusted(entry.st_uid) || !trusted(folder.st_uid)) {
            why = {Refusal::Kind::link, path, 0};
            return -1;
        }
        const int fd = openat(here, name.c_str(), asFolder);
        if (fd < 0)
            why = {Refusal::Kind::error, path, errno};
        return fd;
    }
    const int fd = openat(here, name.c_str(), asFolder | O_NOFOLLOW);
    if (fd < 0)
        why = {Refusal::Kind::error, path, errno == ELOOP ? ENOTDIR : errno};
    return fd;
}

// Opens the folder at the absolute `path` to write in, making what is missing: walked a folder at
// a time from the root, so that what was checked is what is used. -1, with `why` said, on the
// way or when the folder is not the effective user's own.
int openOwnFolder(const std::string& path, Refusal& why) {
    int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = {Refusal::Kind::error, "/", errno};
        return -1;
    }
    std::string at;
    for (std::size_t begin = 1; fd >= 0 && begin < path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty() || name == ".")
            continue;
        const int next = enterFolder(fd, at, name, why);
        close(fd);
        fd = next;
        at += "/" + name;
    }
    struct stat folder;
    if (fd >= 0 && (fstat(fd, &folder) != 0 || folder.st_uid != geteuid())) {
        why = {Refusal::Kind::notOwn, path, 0};
        close(fd);
        fd = -1;
    }
    return fd;
}

// A name for a temporary file beside the settings that no one can guess.
std::string temporaryName() {
    unsigned char random[6];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>((now >> (8 * i)) ^ getpid());
    }
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = std::string(fileName) + ".";
    for (unsigned char byte : random)
        name += letters[byte % (sizeof letters - 1)];
    return name;
}

// Puts `text` in place of the settings file in the open folder `folder` through a temporary file
// beside it; false, with errno set, when any step fails, and then no temporary file is left.
bool replaceFile(int folder, const std::string& text) {
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temporary = temporaryName();
        fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // On disk before the rename, so that a crash leaves the old file or the new one.
    bool done = fchmod(fd, 0644) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && renameat(folder, temporary.c_str(), folder, fileName) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlinkat(folder, temporary.c_str(), 0);
        errno = error;
    }
    return done;
}

// Says in one line why the settings at `path` were not saved.
void reportUnsaved(std::ostream& err, const std::string& path, const Refusal& why) {
    // TRANSLATORS: the file's path, then why it cannot be written.
    const char* const cannotSave = _("cannot save the settings in \"%s\": %s");
    std::string reason;
    switch (why.kind) {
    case Refusal::Kind::link:
        // TRANSLATORS: the path of a symbolic link on the way to the settings folder.
        reason =
            formatted(_("\"%s\" is a link another user could have made"), escaped(why.at).c_str());
        break;
    case Refusal::Kind::notOwn:
        // TRANSLATORS: the path of a folder that belongs to another user.
        reason = formatted(_("the folder \"%s\" belongs to another user"), escaped(why.at).c_str());
        break;
    case Refusal::Kind::none:
    case Refusal::Kind::error:
        reason = std::strerror(why.error);
        break;
    }
    say(err, formatted(cannotSave, escaped(path).c_str(), reason.c_str()));
}

// The line numbers in "2, 5, 9" form, the first few of many.
std::string listed(const std::vector<int>& lines) {
    std::string list;
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i)
        list += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    return lines.size() > 5 ? list + ", ..." : list;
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
        return said;
    const std::string path = *where + "/" + fileName;
    Unread why;
    const std::optional<std::string> read = readFile(path, why);
    if (!read) {
        // The first run has no file yet, and maybe no folder.
        if (why.error == ENOENT || why.error == ENOTDIR)
            return said;
        usable = false;
        if (why.notAFile)
            // TRANSLATORS: the settings file's path.
            say(err, formatted(_("\"%s\" is not a regular file, so the settings are neither read "
                                 "nor saved there; using the default window"),
                               escaped(path).c_str()));
        else
            // TRANSLATORS: the file's path, then why it cannot be read.
            say(err, formatted(_("cannot read the settings in \"%s\": %s; using the default "
                                 "window"),
                               escaped(path).c_str(), std::strerror(why.error)));
        return said;
    }
    text = *read;
    existed = true;
    std::vector<int> badLines;
    said = SettingsText::parse(text, &badLines);
    if (badLines.size() == 1)
        // TRANSLATORS: a line number, then the settings file's path.
        say(err, formatted(_("line %d of the settings in \"%s\" cannot be read and is passed over"),
                           badLines.front(), escaped(path).c_str()));
    else if (!badLines.empty())
        // TRANSLATORS: line numbers ("2, 5"), then the settings file's path.
        say(err, formatted(_("lines %s of the settings in \"%s\" cannot be read and are passed "
                             "over"),
                           listed(badLines).c_str(), escaped(path).c_str()));
    return said;
}

bool Settings::write(const RememberedWindow& window, std::ostream& err) {
    const RememberedWindow stored = SettingsText::storable(window);
    // A file that could not be used has had its line; one that says this already is left alone.
    if (!usable || stored == said)
        return usable;
    const std::optional<std::string> where = folder();
    if (!where) {
        say(err, _("HOME is not an absolute path, so the window's size cannot be remembered"));
        return false;
    }
    const std::string path = *where + "/" + fileName;
    Refusal why;
    const int fd = openOwnFolder(*where, why);
    if (fd < 0) {
        reportUnsaved(err, path, why);
        return false;
    }
    struct stat file;
    if (fstatat(fd, fileName, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(file.st_mode)) {
        // Written through, the link would lead the game wherever it points.
        close(fd);
        // TRANSLATORS: the settings file's path.
        say(err, formatted(_("\"%s\" is a symbolic link, so the settings are not saved there"),
                           escaped(path).c_str()));
        return false;
    }
    const std::string newText =
        existed ? SettingsText::updated(text, window) : SettingsText::format(window);
    bool replaced;
    {
        const std::unique_lock<std::mutex> finishFirst = holdSessionEnd();
        replaced = replaceFile(fd, newText);
        why.error = errno;
    }
    close(fd);
    if (!replaced) {
        why.kind = Refusal::Kind::error;
        reportUnsaved(err, path, why);
        return false;
    }
    text = newText;
    existed = true;
    said = stored;
    return true;
}
