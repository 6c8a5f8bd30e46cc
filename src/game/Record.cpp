#include "Game.h"
#include "Translate.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The record file holds one signed 32-bit number, least significant byte first, whatever the
// host's byte order. Bytes after the first four are neither read nor touched, and the file is
// only ever rewritten in place: never truncated, never replaced.
namespace {

const char* const recordFileName = "record.mvr";
constexpr std::size_t recordSize = 4;

// Reads up to the record's four bytes from the start of the file; how many there were.
std::size_t readStart(int fd, unsigned char (&bytes)[recordSize]) {
    std::size_t got = 0;
    while (got < recordSize) {
        const ssize_t part = pread(fd, bytes + got, recordSize - got, static_cast<off_t>(got));
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    return got;
}

// Folds the `count` bytes read into `value`: a short file replaces only as many low-order bytes
// as it holds.
void merge(const unsigned char (&bytes)[recordSize], std::size_t count, std::int32_t& value) {
    auto merged = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned shift = 8 * static_cast<unsigned>(i);
        merged = (merged & ~(0xFFu << shift)) | (std::uint32_t{bytes[i]} << shift);
    }
    value = static_cast<std::int32_t>(merged);
}

// Why the record cannot be used at all.
enum class Unusable { link, notAFile };

// Says once in the run that the record cannot be used at all, naming the file and why.
void warnUnusable(Unusable why) {
    static std::atomic<bool> warned{false};
    if (warned.exchange(true))
        return;
    const std::string line =
        why == Unusable::link
            ? formatted(_("\"%s\" is a symbolic link, so the record is neither read nor saved"),
                        recordFileName)
            : formatted(_("\"%s\" is not a regular file, so the record is neither read nor saved"),
                        recordFileName);
    std::fprintf(stderr, "morvane: %s\n", line.c_str());
}

// How an open of the record went.
enum class Opened { yes, failed, unusable };

// Opens the record for `access` (O_RDONLY or O_RDWR), creating it when missing. A link in its
// place is not followed (it may lead to another user's file), and a FIFO or a device is neither
// waited on nor used: those are unusable, and said so once. A failed open leaves errno set.
Opened openRecord(int access, int& fd) {
    // Never group- or world-writable, whatever the umask: others could then plant what is above.
    fd = open(recordFileName, access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP) {
            warnUnusable(Unusable::link);
            return Opened::unusable;
        }
        if (errno == EISDIR) {
            warnUnusable(Unusable::notAFile);
            return Opened::unusable;
        }
        return Opened::failed;
    }
    struct stat file;
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        close(fd);
        fd = -1;
        warnUnusable(Unusable::notAFile);
        return Opened::unusable;
    }
    return Opened::yes;
}

// Takes the record's lock, so that two copies saving at once cannot both read the old best.
// Another copy holds it only for a read and a write; a lock held for more than two seconds is
// someone else's fault, and the game goes on without it rather than hang.
void lockRecord(int fd, int how) {
    for (int waited = 0; waited < 200; ++waited) {
        if (flock(fd, how | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        usleep(10000);
    }
}

// Reads the stored record into `value` from the open file; a file that cannot be read leaves
// `value` as it is.
void readOpenRecord(int fd, std::int32_t& value) {
    unsigned char bytes[recordSize];
    const std::size_t count = readStart(fd, bytes);
    merge(bytes, count, value);
}

// Reads the stored record into `value`. A short file replaces only as many low-order bytes as it
// holds; a file that cannot be read leaves `value` as it is.
void readRecord(std::int32_t& value) {
    // A missing file is created empty; a file that may be read but not written is still read.
    int fd = -1;
    if (openRecord(O_RDONLY, fd) != Opened::yes)
        return;
    lockRecord(fd, LOCK_SH);
    readOpenRecord(fd, value);
    close(fd);
}

// Writes all of `count` bytes at `offset`; false, with errno set, when that fails.
bool writeAt(int fd, const unsigned char* bytes, std::size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t part = pwrite(fd, bytes, count, offset);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return false;
        bytes += part;
        count -= static_cast<std::size_t>(part);
        offset += part;
    }
    return true;
}

// Puts `score` over the first four bytes of the open file. A shorter file is extended first, and
// cut back should that fail, so that a failed write leaves what was stored before.
bool overwrite(int fd, std::int32_t score) {
    const auto value = static_cast<std::uint32_t>(score);
    const unsigned char bytes[recordSize] = {static_cast<unsigned char>(value & 0xFF),
                                             static_cast<unsigned char>((value >> 8) & 0xFF),
                                             static_cast<unsigned char>((value >> 16) & 0xFF),
                                             static_cast<unsigned char>((value >> 24) & 0xFF)};
    struct stat file;
    if (fstat(fd, &file) != 0)
        return false;
    const auto kept = static_cast<std::size_t>(std::min<off_t>(file.st_size, recordSize));
    if (kept < recordSize && !writeAt(fd, bytes + kept, recordSize - kept, kept)) {
        const int error = errno;
        if (ftruncate(fd, file.st_size) != 0) {
            // Nothing more can be done; the write's error is the one to report.
        }
        errno = error;
        return false;
    }
    return writeAt(fd, bytes, kept, 0);
}

void reportUnsaved(int error) {
    std::fprintf(
        stderr, "morvane: %s\n",
        formatted(_("cannot save the record in \"%s\": %s"), recordFileName, std::strerror(error))
            .c_str());
}

// Reads the stored record into `stored` and writes `score` over it when it is better, holding
// the record's lock from the read to the write, so that of two copies saving at once the larger
// score stays. A failure to save is told in one line naming the file and the reason; a file that
// can be read but not written is still read.
void saveIfBetter(std::int32_t score, std::int32_t& stored) {
    int fd = -1;
    const Opened opened = openRecord(O_RDWR, fd);
    if (opened == Opened::unusable)
        return;
    if (opened == Opened::failed) {
        const int error = errno;
        readRecord(stored);
        if (stored < score)
            reportUnsaved(error);
        return;
    }
    lockRecord(fd, LOCK_EX);
    readOpenRecord(fd, stored);
    bool saved = true;
    int error = 0;
    if (stored < score) {
        saved = overwrite(fd, score);
        error = errno;
    }
    // Closing gives the lock back; on some file systems it is also where a write fails.
    if (close(fd) != 0 && saved && stored < score) {
        saved = false;
        error = errno;
    }
    if (!saved)
        reportUnsaved(error);
}

// The running game's score and the record it started from, for saveOnLostDisplay, which runs on
// another thread.
std::atomic<bool> scoreAtStake{false};
std::atomic<std::int32_t> stakedScore{0};
std::atomic<std::int32_t> stakedRecord{0};

} // namespace

void Game::loadRecord() {
    readRecord(snake.record);
}

void Game::saveRecord() {
    saveIfBetter(snake.score, snake.record);
}

void Game::noteScore() {
    stakedRecord = snake.record;
    stakedScore = snake.score;
    scoreAtStake = true;
}

void Game::forgetScore() {
    scoreAtStake = false;
}

void Game::saveOnLostDisplay() {
    if (!scoreAtStake)
        return;
    std::int32_t stored = stakedRecord;
    saveIfBetter(stakedScore, stored);
}
