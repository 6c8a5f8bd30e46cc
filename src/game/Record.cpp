#include "Game.h"
#include "Translate.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// Reads the stored record into `value`. A short file replaces only as many low-order bytes as it
// holds; a file that cannot be read leaves `value` as it is.
void readRecord(std::int32_t& value) {
    // A missing file is created empty; a file that may be read but not written is still read.
    const int fd = open(recordFileName, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    unsigned char bytes[recordSize];
    const std::size_t count = readStart(fd, bytes);
    close(fd);
    auto merged = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned shift = 8 * static_cast<unsigned>(i);
        merged = (merged & ~(0xFFu << shift)) | (std::uint32_t{bytes[i]} << shift);
    }
    value = static_cast<std::int32_t>(merged);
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

// Writes `score` as the new record; a failure is told in one line naming the file and the reason.
void storeScore(std::int32_t score) {
    const int fd = open(recordFileName, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    bool stored = fd >= 0 && overwrite(fd, score);
    int error = errno;
    if (fd >= 0 && close(fd) != 0 && stored) {
        stored = false;
        error = errno;
    }
    if (!stored)
        std::fprintf(stderr, "morvane: %s\n",
                     formatted(_("cannot save the record in \"%s\": %s"), recordFileName,
                               std::strerror(error))
                         .c_str());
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
    loadRecord();
    if (snake.record < snake.score)
        storeScore(snake.score);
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
    readRecord(stored);
    if (stored < stakedScore)
        storeScore(stakedScore);
}
