// A record file the game can read but cannot write: a read-only file or folder, someone else's
// file, a read-only or full file system, a write cut short by the file size limit. The stored
// best is shown and compared with as usual; a better score that cannot be saved is reported in
// one line naming the file and the reason; what was stored before stays as it was.
//
// Each case runs in a child process: there it becomes the unprivileged user nobody when the
// tests run as root (permission bits stop no write of root's), or mounts a small file system in
// a mount namespace of its own, and sends back what it saw.

#include "FileBytes.h"
#include "Game.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const uid_t nobody = 65534;

enum class Trouble {
    readOnlyFile,        // mode 0444
    readOnlyFolder,      // the file may be written, its folder is mode 0555
    readOnlyEmptyFolder, // no file, and a folder of mode 0555
    someoneElses,        // mode 0644, owned by root while the game runs as nobody
    readOnlyFileSystem,  // a tmpfs mounted read-only
    fullFileSystem,      // a tmpfs with no byte left
    fileSizeLimit,       // RLIMIT_FSIZE of 3 bytes: the write is cut short after one byte
};

struct Case {
    const char* name;
    Trouble trouble;
    Bytes before;
    int score;
    int record;          // shown during the game and compared with at its end
    Bytes after;         // the file's bytes at the end
    const char* warning; // what the standard error says; empty: nothing
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Exit codes of a child that cannot set its case up; the case is then skipped.
const int needsUnprivilegedUser = 3;
const int needsMount = 4;

bool dropToNobody() {
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

// Writes `text` to a file of /proc; false when it cannot.
bool writeProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// A mount namespace of this process's own, so that what it mounts goes with it: as root
// directly, otherwise inside a user namespace where this user is root.
bool privateMounts() {
    if (geteuid() != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER) != 0 || !writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts a one-page tmpfs on `folder` holding the record's `before`, then makes it read-only or
// fills it to the last byte.
bool mountTroubledFileSystem(const std::string& folder, const Case& c) {
    if (!privateMounts() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") != 0)
        return false;
    writeBytes(folder + "/record.mvr", c.before);
    if (c.trouble == Trouble::readOnlyFileSystem)
        return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    const int filler = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const char page[4096] = {};
    while (write(filler, page, sizeof page) > 0) {
    }
    close(filler);
    return true;
}

// Sets the case up in the child: the file, its folder and who the game runs as.
int prepare(const std::string& folder, const Case& c) {
    const std::string record = folder + "/record.mvr";
    switch (c.trouble) {
    case Trouble::readOnlyFileSystem:
    case Trouble::fullFileSystem:
        return mountTroubledFileSystem(folder, c) ? 0 : needsMount;
    case Trouble::fileSizeLimit: {
        writeBytes(record, c.before);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3, 3};
        return setrlimit(RLIMIT_FSIZE, &limit);
    }
    default:
        break;
    }
    const bool withFile = c.trouble != Trouble::readOnlyEmptyFolder;
    if (withFile)
        writeBytes(record, c.before);
    const bool root = geteuid() == 0;
    if (c.trouble == Trouble::someoneElses && !root)
        return needsUnprivilegedUser;
    // Root hands the folder, and the file unless it is to stay someone else's, to nobody.
    const bool handOverFile = withFile && c.trouble != Trouble::someoneElses;
    if (root && (chown(folder.c_str(), nobody, nobody) != 0 ||
                 (handOverFile && chown(record.c_str(), nobody, nobody) != 0)))
        return needsUnprivilegedUser;
    if (withFile)
        chmod(record.c_str(), c.trouble == Trouble::readOnlyFile ? 0444 : 0644);
    if (c.trouble == Trouble::readOnlyFolder || c.trouble == Trouble::readOnlyEmptyFolder)
        chmod(folder.c_str(), 0555);
    return root && !dropToNobody() ? needsUnprivilegedUser : 0;
}

// What the child saw: the record in memory after start-up's load and after the end's save, the
// file's bytes at the end and what the standard error said.
struct Seen {
    int recordAtStart = 0;
    int recordAtEnd = 0;
    Bytes after;
    std::string errors;
};

// In the child: start-up's loadRecord and the end of a game with the case's score.
[[noreturn]] void playInChild(const std::string& folder, const Case& c, int report) {
    if (const int unprepared = prepare(folder, c))
        _exit(unprepared);
    // Into the folder again, which may now be a file system mounted over it.
    if (chdir(folder.c_str()) != 0)
        _exit(7);
    int errors[2];
    if (pipe(errors) != 0 || dup2(errors[1], STDERR_FILENO) < 0)
        _exit(5);
    Seen seen;
    {
        Game game;
        game.loadRecord();
        seen.recordAtStart = game.snake.record;
        game.snake.score = c.score;
        game.saveRecord();
        seen.recordAtEnd = game.snake.record;
    }
    std::fflush(stderr);
    close(STDERR_FILENO);
    close(errors[1]);
    char text[512] = {};
    const ssize_t length = read(errors[0], text, sizeof text - 1);
    std::ostringstream out;
    out << seen.recordAtStart << ' ' << seen.recordAtEnd;
    for (unsigned char byte : readBytes(folder + "/record.mvr"))
        out << ' ' << int{byte};
    out << '\n' << std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string message = out.str();
    _exit(write(report, message.data(), message.size()) == static_cast<ssize_t>(message.size())
              ? 0
              : 6);
}

Seen parse(const std::string& message) {
    Seen seen;
    std::istringstream in(message);
    std::string numbers;
    std::getline(in, numbers);
    std::istringstream line(numbers);
    line >> seen.recordAtStart >> seen.recordAtEnd;
    for (int byte; line >> byte;)
        seen.after.push_back(static_cast<unsigned char>(byte));
    seen.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return seen;
}

class UnwritableRecordTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnwritableRecordTest, isReadAndABetterScoreThatCannotBeSavedIsReported) {
    const Case& c = GetParam();
    TempFolder folder("morvane-record");
    const std::string path = folder.path().string();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        playInChild(path, c, report[1]);
    }
    close(report[1]);
    std::string message;
    char buffer[256];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(got));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    chmod(path.c_str(), 0755); // so that the folder can be removed

    ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == needsUnprivilegedUser)
        GTEST_SKIP() << "needs a user that permission bits apply to, and someone else's file";
    if (WEXITSTATUS(status) == needsMount)
        GTEST_SKIP() << "cannot mount a tmpfs here; the file size limit case stands in";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const Seen seen = parse(message);
    EXPECT_EQ(seen.recordAtStart, c.record) << "the record shown during the game";
    EXPECT_EQ(seen.recordAtEnd, c.record) << "the record the end picture compares with";
    EXPECT_EQ(seen.after, c.after) << "the file at the end";
    EXPECT_EQ(seen.errors, c.warning);
}

const Bytes b42 = {42, 0, 0, 0};
const char* const denied = "morvane: cannot save the record in \"record.mvr\": Permission denied\n";

// name, trouble, before, score, record, after, warning
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableRecordTest,
    ::testing::Values(
        Case{"readOnlyFile", Trouble::readOnlyFile, b42, 50, 42, b42, denied},
        Case{"readOnlyFileAndALowerScore", Trouble::readOnlyFile, b42, 10, 42, b42, ""},
        Case{"someoneElses", Trouble::someoneElses, b42, 50, 42, b42, denied},
        // The file is written in place, so its folder's mode does not matter.
        Case{"readOnlyFolder", Trouble::readOnlyFolder, b42, 50, 42, {50, 0, 0, 0}, ""},
        Case{"readOnlyFolderWithoutAFile", Trouble::readOnlyEmptyFolder, {}, 50, 0, {}, denied},
        Case{"readOnlyFileSystem", Trouble::readOnlyFileSystem, b42, 50, 42, b42,
             "morvane: cannot save the record in \"record.mvr\": Read-only file system\n"},
        Case{"fullFileSystem",
             Trouble::fullFileSystem,
             {},
             40,
             0,
             {},
             "morvane: cannot save the record in \"record.mvr\": No space left on device\n"},
        // 300 in two bytes: a score of 70000 must grow the file, and may not overwrite the 300.
        Case{"cutShortByTheSizeLimit",
             Trouble::fileSizeLimit,
             {0x2C, 0x01},
             70000,
             300,
             {0x2C, 0x01},
             "morvane: cannot save the record in \"record.mvr\": File too large\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
