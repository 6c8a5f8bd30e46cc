// A record file that is not a plain file of the player's: a link in its place (planted by
// another user, it could lead to a file of root's), a FIFO, a folder. The game neither follows
// nor waits on it, says so once, naming it, and plays on without a record; and a record it makes
// is never one that others may write, whatever the umask.

#include "FileBytes.h"
#include "Game.h"
#include "RunWithin.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs `play` in a child within the folder, its standard error into `errors`; the child's exit
// code, or minus the signal that ended it.
int playInFolder(const TempFolder& folder, const std::function<int()>& play) {
    const std::string errors = folder.file("errors.txt").string();
    std::fflush(nullptr);
    return runWithin(5, [&] {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(folder.path().c_str()) != 0)
            return 100;
        return play();
    });
}

} // namespace

TEST(UnusableRecord, isNeitherFollowedNorWaitedOnAndIsNamedOnce) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> make;
        const char* warning;
    };
    const char* const link =
        "morvane: \"record.mvr\" is a symbolic link, so the record is neither read nor saved\n";
    const char* const notAFile =
        "morvane: \"record.mvr\" is not a regular file, so the record is neither read nor saved\n";
    const Bytes b300 = {0x2C, 0x01, 0, 0};
    const Case cases[] = {
        {"a link to another file",
         [&](const TempFolder& f) {
             writeBytes(f.file("precious").string(), b300);
             symlink("precious", f.file("record.mvr").c_str());
         },
         link},
        {"a dangling link",
         [](const TempFolder& f) { symlink("planted", f.file("record.mvr").c_str()); }, link},
        {"a FIFO", [](const TempFolder& f) { mkfifo(f.file("record.mvr").c_str(), 0644); },
         notAFile},
        {"a folder", [](const TempFolder& f) { mkdir(f.file("record.mvr").c_str(), 0755); },
         notAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("morvane-unusable");
        c.make(folder);
        // Start-up's read, the next game's read and a better score's save.
        const int record = playInFolder(folder, [] {
            Game game;
            game.loadRecord();
            game.loadRecord();
            game.snake.score = 400 % 256;
            game.saveRecord();
            return game.snake.record;
        });
        EXPECT_EQ(record, 0) << "nothing is read there; a negative number is a signal";
        const Bytes errors = readBytes(folder.file("errors.txt").string());
        EXPECT_EQ(std::string(errors.begin(), errors.end()), c.warning);
        EXPECT_FALSE(std::filesystem::exists(folder.file("planted")));
        if (std::filesystem::exists(folder.file("precious"))) {
            EXPECT_EQ(readBytes(folder.file("precious").string()), b300);
        }
    }
}

TEST(UnusableRecord, aNewRecordIsWritableByItsOwnerAloneWhateverTheUmask) {
    TempFolder folder("morvane-umask");
    const int mode = playInFolder(folder, [] {
        umask(0);
        Game game;
        game.snake.score = 40;
        game.saveRecord();
        struct stat file {};
        if (stat("record.mvr", &file) != 0)
            return 1;
        return static_cast<int>(file.st_mode & 0077);
    });
    EXPECT_EQ(mode & 0022, 0) << "group or others may write the record";
    EXPECT_EQ(readBytes(folder.file("record.mvr").string()), (Bytes{40, 0, 0, 0}));
}
