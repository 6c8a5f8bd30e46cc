// The record file through real files in a fresh temporary directory: what loadRecord reads from
// each kind of file, what saveRecord writes, and a file that cannot be opened.

#include "GameFixture.h"

#include <cstdint>
#include <filesystem>

namespace {

class Record : public GameFixture {};

using Bytes = std::vector<unsigned char>;

// The value in memory before a load, so that a short file is seen to replace only low bytes.
const std::int32_t before = 0x11223344;

} // namespace

TEST_F(Record, loadingReadsFourLowOrderFirstBytesAndKeepsWhatIsNotInTheFile) {
    struct Case {
        const char* name;
        bool exists;
        Bytes file;
        std::int32_t record;
    };
    const Case cases[] = {
        {"missing", false, {}, before},
        {"empty", true, {}, before},
        {"one byte", true, {0x2C}, 0x1122332C},
        {"two bytes", true, {0x2C, 0x01}, 0x1122012C},
        {"three bytes", true, {0x01, 0x02, 0x03}, 0x11030201},
        {"300", true, {0x2C, 0x01, 0x00, 0x00}, 300},
        {"-1", true, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"six bytes", true, {0x64, 0x00, 0x00, 0x00, 0xAA, 0xBB}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeRecordFile();
        if (c.exists)
            writeRecordFile(c.file);
        Game game;
        game.snake.record = before;
        game.loadRecord();
        EXPECT_EQ(game.snake.record, c.record);
        // Reading never changes the file; a missing one is created empty.
        EXPECT_TRUE(recordFileExists());
        EXPECT_EQ(recordFileBytes(), c.file);
    }
}

TEST_F(Record, savingWritesOnlyABetterScoreAndKeepsTheOldBestInMemory) {
    struct Case {
        const char* name;
        bool exists;
        Bytes file;
        int score;
        Bytes written;
        std::int32_t record; // after saving: the best from before this game
    };
    const Case cases[] = {
        {"first run, no score", false, {}, 0, {}, 0},
        {"first run, 40", false, {}, 40, {40, 0, 0, 0}, 0},
        {"tie", true, {100, 0, 0, 0}, 100, {100, 0, 0, 0}, 100},
        {"below", true, {0x2C, 0x01, 0, 0}, 299, {0x2C, 0x01, 0, 0}, 300},
        {"above -1", true, {0xFF, 0xFF, 0xFF, 0xFF}, 0, {0, 0, 0, 0}, -1},
        {"trailing bytes kept",
         true,
         {100, 0, 0, 0, 0xAA, 0xBB},
         120,
         {120, 0, 0, 0, 0xAA, 0xBB},
         100},
        {"a short file is overwritten", true, {0x07}, 0x01020304, {4, 3, 2, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeRecordFile();
        if (c.exists)
            writeRecordFile(c.file);
        Game game;
        game.snake.score = c.score;
        game.saveRecord();
        EXPECT_EQ(recordFileBytes(), c.written);
        EXPECT_EQ(game.snake.record, c.record);
    }
}

TEST_F(Record, theNewBestIsInMemoryAfterTheNextSave) {
    Game game;
    game.snake.score = 40;
    game.saveRecord();
    EXPECT_EQ(game.snake.record, 0);
    game.snake.score = 10;
    game.saveRecord();
    EXPECT_EQ(game.snake.record, 40);
    EXPECT_EQ(recordFileBytes(), (Bytes{40, 0, 0, 0}));
}

TEST_F(Record, aFileThatCannotBeOpenedIsNeitherReadNorWritten) {
    // A directory in the file's place: neither opening mode succeeds, whoever runs the test.
    std::filesystem::create_directory(workDir / "record.mvr");
    Game game;
    game.snake.record = before;
    game.loadRecord();
    EXPECT_EQ(game.snake.record, before);
    game.snake.score = before + 1;
    game.saveRecord();
    EXPECT_EQ(game.snake.record, before);
    EXPECT_TRUE(std::filesystem::is_directory(workDir / "record.mvr"));
    EXPECT_TRUE(std::filesystem::is_empty(workDir / "record.mvr"));
}

TEST_F(Record, aReadOnlyFileIsReadButNotWritten) {
    writeRecordFile({5, 0, 0, 0});
    std::filesystem::permissions(workDir / "record.mvr", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    if (std::FILE* probe = std::fopen("record.mvr", "a")) {
        std::fclose(probe);
        GTEST_SKIP() << "this user may write a read-only file (root)";
    }
    Game game;
    game.loadRecord();
    EXPECT_EQ(game.snake.record, 5);
    game.snake.score = 9;
    game.saveRecord();
    EXPECT_EQ(recordFileBytes(), (Bytes{5, 0, 0, 0}));
}
