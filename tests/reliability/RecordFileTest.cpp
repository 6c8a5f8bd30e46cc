// The record file under every kind of bad or surprising input, through real files in a fresh
// folder. Each case runs in a child process, so a crash is a failed case rather than a lost run;
// when the tests run as root the child drops to the unprivileged user nobody, since permission
// bits stop no read or write of root's.

#include "FileBytes.h"
#include "Game.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const uid_t nobody = 65534;

// What "record.mvr" is before the game starts.
enum class Kind {
    missing,
    regular,         // a file holding `before`
    readOnly,        // `before`, mode 0444
    notReadable,     // `before`, mode 0222
    directory,       // a folder of that name
    danglingLink,    // a symbolic link to a file that does not exist
    linkIntoNowhere, // a symbolic link into a folder that does not exist
    linkToAFile,     // a symbolic link to a file holding `before`
    fifo             // a named pipe nobody writes to
};

// What another program does to the file while the game runs.
enum class Meanwhile { nothing, write, truncate, remove };

struct RecordCase {
    const char* name;
    Kind kind;
    Bytes before;
    int score;
    int recordAtStart; // the record shown while the game runs
    Meanwhile meanwhile;
    Bytes rewritten;            // what the other program writes
    int recordAtEnd;            // the record the end picture is chosen by
    std::optional<Bytes> after; // the file's bytes at the end; none: no regular file there
};

std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
    return out << c.name;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A fresh folder that the unprivileged user may write in; removed at the end of the case.
struct Folder {
    Folder() {
        // Without it the unprivileged user could not create the record file here.
        handedToNobody = geteuid() == 0 && chown(path.c_str(), nobody, nobody) == 0;
    }
    std::string file(const char* name) const { return path + "/" + name; }

    TempFolder temp{"morvane-record"};
    std::string path = temp.path().string();
    bool handedToNobody = false;
};

// Makes "record.mvr" as the case says, owned by whoever the game will run as.
void prepare(const Folder& folder, const RecordCase& c) {
    const std::string record = folder.file("record.mvr");
    switch (c.kind) {
    case Kind::missing:
        return;
    case Kind::regular:
    case Kind::readOnly:
    case Kind::notReadable:
        writeBytes(record, c.before);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(record.c_str(), nobody, nobody), 0);
        }
        if (c.kind == Kind::readOnly) {
            ASSERT_EQ(chmod(record.c_str(), 0444), 0);
        }
        if (c.kind == Kind::notReadable) {
            ASSERT_EQ(chmod(record.c_str(), 0222), 0);
        }
        return;
    case Kind::directory:
        ASSERT_EQ(mkdir(record.c_str(), 0755), 0);
        return;
    case Kind::danglingLink:
        ASSERT_EQ(symlink("elsewhere.mvr", record.c_str()), 0);
        return;
    case Kind::linkIntoNowhere:
        ASSERT_EQ(symlink("gone/record.mvr", record.c_str()), 0);
        return;
    case Kind::linkToAFile:
        writeBytes(folder.file("elsewhere.mvr"), c.before);
        ASSERT_EQ(symlink("elsewhere.mvr", record.c_str()), 0);
        return;
    case Kind::fifo:
        ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
        return;
    }
}

// Only these cases depend on permission bits being honoured.
bool needsPermissions(Kind kind) {
    return kind == Kind::readOnly || kind == Kind::notReadable;
}

// Gives up root for the user nobody; false when that is impossible.
bool dropToNobody(const Folder& folder) {
    return folder.handedToNobody && setgroups(0, nullptr) == 0 && setgid(nobody) == 0 &&
           setuid(nobody) == 0 && geteuid() == nobody;
}

// Exit code of a child that would have to run a permission case as root.
const int cannotDrop = 3;

struct Outcome {
    int recordAtStart = 0;
    int recordAtEnd = 0;
};

// In a child process: start-up's loadRecord, the other program's change, then the end of a game
// with `score`. Reports the two records through a pipe.
void playInChild(const Folder& folder, const RecordCase& c, int pipeOut) {
    // Not privileged: permission bits apply to the current user already.
    if (geteuid() == 0 && !dropToNobody(folder) && needsPermissions(c.kind))
        _exit(cannotDrop);
    if (chdir(folder.path.c_str()) != 0)
        _exit(4);
    // A game that waits on the file for ever dies of the alarm, a failed case.
    alarm(10);
    Outcome outcome;
    {
        Game game;
        game.loadRecord();
        outcome.recordAtStart = game.snake.record;
        switch (c.meanwhile) {
        case Meanwhile::nothing:
            break;
        case Meanwhile::write:
            writeBytes("record.mvr", c.rewritten);
            break;
        case Meanwhile::truncate:
            writeBytes("record.mvr", {});
            break;
        case Meanwhile::remove:
            std::remove("record.mvr");
            break;
        }
        game.snake.score = c.score;
        game.saveRecord();
        outcome.recordAtEnd = game.snake.record;
    }
    if (write(pipeOut, &outcome, sizeof outcome) != sizeof outcome)
        _exit(5);
    _exit(0);
}

class RecordFileTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordFileTest, neverCrashesAndNeverLowersTheStoredBest) {
    const RecordCase& c = GetParam();
    Folder folder;
    prepare(folder, c);
    if (HasFatalFailure())
        return;

    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        playInChild(folder, c, channel[1]);
    }
    close(channel[1]);
    Outcome outcome;
    ssize_t got = read(channel[0], &outcome, sizeof outcome);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_FALSE(WIFSIGNALED(status)) << "the game died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == cannotDrop)
        GTEST_SKIP() << "running as root and unable to become the user nobody (65534), so "
                        "permission bits would not apply";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof outcome));
    EXPECT_EQ(outcome.recordAtStart, c.recordAtStart) << "record shown during the game";
    EXPECT_EQ(outcome.recordAtEnd, c.recordAtEnd) << "record the end picture compares with";

    const std::string record = folder.file("record.mvr");
    if (c.kind == Kind::notReadable)
        chmod(record.c_str(), 0644); // so that a test run without root can read what is left
    if (c.after) {
        ASSERT_TRUE(isRegularFile(record)) << "record.mvr should be a file at the end";
        EXPECT_EQ(readBytes(record), *c.after);
    } else {
        EXPECT_FALSE(isRegularFile(record)) << "record.mvr should not have become a file";
    }
}

const Bytes b300 = {0x2C, 0x01, 0x00, 0x00};
const Bytes b100 = {0x64, 0x00, 0x00, 0x00};

// name, kind, before, score, record at start, meanwhile, rewritten, record at end, after
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileTest,
    ::testing::Values(
        RecordCase{
            "missingAndScoreZero", Kind::missing, {}, 0, 0, Meanwhile::nothing, {}, 0, Bytes{}},
        RecordCase{"missingAndScore40",
                   Kind::missing,
                   {},
                   40,
                   0,
                   Meanwhile::nothing,
                   {},
                   0,
                   Bytes{0x28, 0, 0, 0}},
        RecordCase{"empty", Kind::regular, {}, 5, 0, Meanwhile::nothing, {}, 0, Bytes{5, 0, 0, 0}},
        RecordCase{"oneByteKeptByALowerScore",
                   Kind::regular,
                   {0x2C},
                   10,
                   44,
                   Meanwhile::nothing,
                   {},
                   44,
                   Bytes{0x2C}},
        RecordCase{"oneByteBeaten",
                   Kind::regular,
                   {0x2C},
                   50,
                   44,
                   Meanwhile::nothing,
                   {},
                   44,
                   Bytes{0x32, 0, 0, 0}},
        RecordCase{"twoBytes",
                   Kind::regular,
                   {0x2C, 0x01},
                   299,
                   300,
                   Meanwhile::nothing,
                   {},
                   300,
                   Bytes{0x2C, 0x01}},
        RecordCase{"threeBytes",
                   Kind::regular,
                   {0x01, 0x00, 0x01},
                   65538,
                   65537,
                   Meanwhile::nothing,
                   {},
                   65537,
                   Bytes{0x02, 0x00, 0x01, 0x00}},
        RecordCase{
            "fourBytesTied", Kind::regular, b300, 300, 300, Meanwhile::nothing, {}, 300, b300},
        RecordCase{"fourBytesBeaten",
                   Kind::regular,
                   b300,
                   301,
                   300,
                   Meanwhile::nothing,
                   {},
                   300,
                   Bytes{0x2D, 0x01, 0x00, 0x00}},
        RecordCase{"sixBytesKeepTheLastTwo",
                   Kind::regular,
                   {0x64, 0, 0, 0, 0xAA, 0xBB},
                   120,
                   100,
                   Meanwhile::nothing,
                   {},
                   100,
                   Bytes{0x78, 0, 0, 0, 0xAA, 0xBB}},
        RecordCase{"sixBytesNotBeaten",
                   Kind::regular,
                   {0x64, 0, 0, 0, 0xAA, 0xBB},
                   99,
                   100,
                   Meanwhile::nothing,
                   {},
                   100,
                   Bytes{0x64, 0, 0, 0, 0xAA, 0xBB}},
        RecordCase{"allOnesReadsMinusOne",
                   Kind::regular,
                   {0xFF, 0xFF, 0xFF, 0xFF},
                   0,
                   -1,
                   Meanwhile::nothing,
                   {},
                   -1,
                   Bytes{0, 0, 0, 0}},
        // A file that may be read but not written is read; nothing is saved.
        RecordCase{"readOnly", Kind::readOnly, b300, 10, 300, Meanwhile::nothing, {}, 300, b300},
        RecordCase{"readOnlyAndAHigherScore",
                   Kind::readOnly,
                   b300,
                   1000,
                   300,
                   Meanwhile::nothing,
                   {},
                   300,
                   b300},
        RecordCase{"notReadable", Kind::notReadable, b300, 10, 0, Meanwhile::nothing, {}, 0, b300},
        RecordCase{
            "aDirectory", Kind::directory, {}, 40, 0, Meanwhile::nothing, {}, 0, std::nullopt},
        // A link in the record's place is never followed: it could lead anywhere, another
        // user's files included. Nothing is read through it and nothing is created or written.
        RecordCase{
            "danglingLink", Kind::danglingLink, {}, 40, 0, Meanwhile::nothing, {}, 0, std::nullopt},
        RecordCase{"linkIntoNowhere",
                   Kind::linkIntoNowhere,
                   {},
                   40,
                   0,
                   Meanwhile::nothing,
                   {},
                   0,
                   std::nullopt},
        RecordCase{"linkToAFile", Kind::linkToAFile, b300, 400, 0, Meanwhile::nothing, {}, 0, b300},
        // Neither waited on nor written to.
        RecordCase{"fifo", Kind::fifo, {}, 40, 0, Meanwhile::nothing, {}, 0, std::nullopt},
        RecordCase{"higherWrittenMeanwhile",
                   Kind::regular,
                   b100,
                   200,
                   100,
                   Meanwhile::write,
                   {0xF4, 0x01, 0, 0},
                   500,
                   Bytes{0xF4, 0x01, 0, 0}},
        RecordCase{"lowerWrittenMeanwhile",
                   Kind::regular,
                   b100,
                   200,
                   100,
                   Meanwhile::write,
                   {0x32, 0, 0, 0},
                   50,
                   Bytes{0xC8, 0, 0, 0}},
        RecordCase{"truncatedMeanwhile",
                   Kind::regular,
                   b100,
                   50,
                   100,
                   Meanwhile::truncate,
                   {},
                   100,
                   Bytes{}},
        RecordCase{"removedMeanwhile",
                   Kind::regular,
                   b100,
                   150,
                   100,
                   Meanwhile::remove,
                   {},
                   100,
                   Bytes{0x96, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

} // namespace
