// The second game of a run, after the restart screen: it starts as the first did, whatever the
// first left behind, but for the record, which it reads from the file as it holds it now; and its
// end picture is chosen against the record as the file holds it then.

#include "GameFixture.h"

using standin::describe;

namespace {

class NextGame : public GameFixture {};

using Bytes = std::vector<unsigned char>;

// Ticks both games play alike: past the cyan food at (100, 190), eaten on the ninth, and on to the
// first frames that show the record.
const int openingTicks = 12;

enum class FirstEnd { restartKey, rightWall };

// A first game at speed 10 that scores 1, turns up and then right, and ends going right: with R,
// or by running into the right wall, which saves the score.
void scriptFirstGame(FirstEnd end) {
    startGameAt(10);
    standin::ticks(openingTicks);
    standin::keyDown(ALLEGRO_KEY_UP);
    standin::ticks(1);
    standin::keyDown(ALLEGRO_KEY_RIGHT);
    standin::ticks(1);
    if (end == FirstEnd::restartKey) {
        standin::keyDown(ALLEGRO_KEY_R);
    } else {
        standin::ticks(40); // 29 cells to the right edge, one beyond it, then the restart screen
    }
}

// The frames as described, but for the blinking record's text, which each game reads anew.
std::vector<std::vector<std::string>> described(const std::vector<standin::Frame>& frames,
                                                std::size_t count) {
    std::vector<std::vector<std::string>> lines;
    for (std::size_t i = 0; i < count && i < frames.size(); ++i) {
        lines.emplace_back();
        for (const std::string& line : describe(frames[i]))
            if (line.rfind("text 144 4 RECORD", 0) != 0)
                lines.back().push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(NextGame, startsAsTheFirstDidWithTheRecordOnFileWhenItStarts) {
    struct Case {
        const char* name;
        Bytes before;
        FirstEnd firstEnd;
        std::string firstRecord, secondRecord; // shown by each game
        Bytes atEnd;                           // after the second game's Escape, which saves its 1
    };
    const Case cases[] = {
        {"after R", {}, FirstEnd::restartKey, "RECORD  0", "RECORD  0", {1, 0, 0, 0}},
        // The first game writes its 1, and the second reads it as it starts.
        {"after a game that raised the record",
         {},
         FirstEnd::rightWall,
         "RECORD  0",
         "RECORD  1",
         {1, 0, 0, 0}},
        {"after a game below the record",
         {5, 0, 0, 0},
         FirstEnd::rightWall,
         "RECORD  5",
         "RECORD  5",
         {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::setRandom({10, 17, 1});
        removeRecordFile();
        if (!c.before.empty())
            writeRecordFile(c.before);
        scriptFirstGame(c.firstEnd);
        click::start();
        standin::ticks(openingTicks);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
        runProgram();

        const std::vector<std::vector<standin::Frame>> games = gameFramesOfEachGame();
        ASSERT_EQ(games.size(), 2u);
        ASSERT_GE(games[1].size(), static_cast<std::size_t>(openingTicks));
        // Score, direction, head, food, swatch and clock, frame by frame.
        EXPECT_EQ(described(games[1], openingTicks), described(games[0], openingTicks));
        EXPECT_EQ(standin::texts(games[0][10]).front(), c.firstRecord);
        EXPECT_EQ(standin::texts(games[1][10]).front(), c.secondRecord);
        EXPECT_EQ(standin::texts(games[1][8]).back(), "SCORE  1") << "the food was eaten";
        EXPECT_EQ(recordFileBytes(), c.atEnd);
    }
}

TEST_F(NextGame, endsAgainstTheRecordAnEarlierGameRaised) {
    struct Case {
        const char* name;
        int firstKey; // before the second game's first tick
        int ticks;    // until it runs into a wall
        std::string picture;
    };
    const Case cases[] = {
        // Straight up into the status bar, past no food: 0 stays below the 1 now on file.
        {"a lower score", ALLEGRO_KEY_UP, 19, "Lose.png"},
        // Left through the food into the wall: 1 ties it.
        {"a tie", ALLEGRO_KEY_LEFT, 20, "Win.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::setRandom({10, 17, 1});
        removeRecordFile();
        scriptFirstGame(FirstEnd::rightWall);
        click::start();
        standin::keyDown(c.firstKey);
        standin::ticks(c.ticks);
        runProgram();

        const std::vector<std::vector<standin::Frame>> games = gameFramesOfEachGame();
        ASSERT_EQ(games.size(), 2u);
        ASSERT_FALSE(games[0].empty());
        ASSERT_FALSE(games[1].empty());
        EXPECT_EQ(describe(games[0].back()).back(), bitmapAt("Win.png", 0, 140)) << "1 beat 0";
        EXPECT_EQ(describe(games[1].back()).back(), bitmapAt(c.picture, 0, 140));
        EXPECT_EQ(recordFileBytes(), (Bytes{1, 0, 0, 0}));
        EXPECT_EQ(countInLog("rest 3"), 2);
    }
}
