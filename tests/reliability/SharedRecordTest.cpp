// Two or more copies of the game saving into one record file at once, as at logout, when the
// session ends every copy together: whatever the order, the largest score stays.

#include "FileBytes.h"
#include "Game.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

const Bytes b100 = {100, 0, 0, 0};

// Starts a child that saves `score` as a game's end does, from the folder `folder`, once a byte
// comes through `go` (at once when there is none); the child's exit code is the record it read
// while saving.
pid_t saveInChild(const std::string& folder, int score, int go = -1) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        char byte;
        if ((go >= 0 && read(go, &byte, 1) != 1) || chdir(folder.c_str()) != 0)
            _exit(255);
        Game game;
        game.snake.score = score;
        game.saveRecord();
        _exit(game.snake.record & 0xFF);
    }
    return child;
}

// The exit code of a child, or -1 when it did not end by itself.
int exitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SharedRecord, aSaveWaitsForAnotherCopysSaveAndThenKeepsTheLargerScore) {
    TempFolder folder("morvane-shared");
    const std::string record = folder.file("record.mvr").string();
    writeBytes(record, b100);

    // This test plays the other copy: it holds the record's lock while it reads and writes 250.
    // The child starts before the record is opened here, so that it shares no open of it.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = saveInChild(folder.path().string(), 200, go[0]);
    const int other = open(record.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    ASSERT_EQ(write(go[1], "!", 1), 1);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(readBytes(record), b100) << "the save did not wait for the other copy's";
    const unsigned char larger[] = {250, 0, 0, 0};
    ASSERT_EQ(pwrite(other, larger, sizeof larger, 0), 4);
    close(other);
    const auto released = std::chrono::steady_clock::now();

    EXPECT_EQ(exitCodeOf(child), 250) << "the save read the record before the other copy wrote";
    EXPECT_LT(std::chrono::steady_clock::now() - released, 1s)
        << "the save gave up waiting instead of taking the lock";
    EXPECT_EQ(readBytes(record), (Bytes{250, 0, 0, 0}));
    close(go[0]);
    close(go[1]);
}

TEST(SharedRecord, copiesSavingAtOnceKeepTheLargestScore) {
    TempFolder folder("morvane-shared");
    const std::string record = folder.file("record.mvr").string();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        writeBytes(record, {0, 0, 0, 0});
        // The largest score starts first, so that an unlocked save of a smaller one often ends
        // after it.
        std::vector<pid_t> copies;
        for (int score = 200; score > 180; --score)
            copies.push_back(saveInChild(folder.path().string(), score));
        for (pid_t copy : copies)
            EXPECT_GE(exitCodeOf(copy), 0);
        ASSERT_EQ(readBytes(record), (Bytes{200, 0, 0, 0}));
    }
}
