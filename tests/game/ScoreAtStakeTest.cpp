// What the record holds when a game ends by something other than the game: the display lost in
// the middle of it, another copy of the game raising the stored record meanwhile. The score
// saved is the one reached, and the end picture is chosen against the record as stored then.

#include "GameFixture.h"
#include "StandinDisplay.h"

using standin::describe;

namespace {

class ScoreAtStake : public GameFixture {};

using Bytes = std::vector<unsigned char>;

// With these numbers the cyan food lies at (100, 190) on the snake's way left, eaten on the
// ninth tick for a score of 1; the snake then runs into the left wall on the twentieth.
const std::vector<int> foodOnTheWay = {10, 17, 1};

} // namespace

TEST_F(ScoreAtStake, aLostDisplaySavesTheScoreReachedNotTheOneTheGameStartedWith) {
    standin::setRandom(foodOnTheWay);
    writeRecordFile({0xFF, 0xFF, 0xFF, 0xFF});
    Bytes atTheLoss;
    startGameAt(10);
    standin::ticks(12);
    standin::loseDisplay([&] { atTheLoss = recordFileBytes(); });
    standin::keyDown(ALLEGRO_KEY_R); // where the real program has ended: nothing more is saved
    runProgram();
    EXPECT_EQ(atTheLoss, (Bytes{1, 0, 0, 0}));
}

TEST_F(ScoreAtStake, theWindowIsWatchedOnEveryScreenUntilTheGameClosesIt) {
    // Another program may destroy the window while nothing is drawn in it: the watch notices,
    // and a paused game's score is saved as a running game's is.
    std::vector<bool> watched;
    const auto look = [&] {
        standin::meanwhile([&] { watched.push_back(standin::windowWatched()); });
    };
    standin::setRandom(foodOnTheWay);
    writeRecordFile({0xFF, 0xFF, 0xFF, 0xFF});
    Bytes atTheLoss;
    look(); // the first start screen
    startGameAt(10);
    standin::ticks(12);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    look();
    standin::loseDisplay([&] { atTheLoss = recordFileBytes(); });
    standin::keyDown(ALLEGRO_KEY_R);
    look(); // the restart screen
    standin::closeWindow();
    // The stand-in stops the program should it destroy the window still watched.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(watched, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(standin::windowWatched());
    EXPECT_EQ(atTheLoss, (Bytes{1, 0, 0, 0}));
}

TEST_F(ScoreAtStake, noScoreIsSavedWhenTheDisplayGoesBetweenGames) {
    standin::setRandom(foodOnTheWay);
    writeRecordFile({0xFF, 0xFF, 0xFF, 0xFF});
    Bytes atTheLoss;
    startGameAt(10);
    standin::ticks(12);
    standin::keyDown(ALLEGRO_KEY_R);
    standin::loseDisplay([&] { atTheLoss = recordFileBytes(); });
    runProgram();
    EXPECT_EQ(atTheLoss, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(ScoreAtStake, theEndPictureIsChosenAgainstTheRecordAsStoredWhenTheGameEnds) {
    struct Case {
        const char* name;
        Bytes meanwhile; // what another copy stores during the game; it held 0 at the start
        std::string picture;
    };
    const Case cases[] = {
        {"raised above the score", {5, 0, 0, 0}, "Lose.png"},
        {"raised to the score", {1, 0, 0, 0}, "Win.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::setRandom(foodOnTheWay);
        writeRecordFile({0, 0, 0, 0});
        startGameAt(10);
        standin::ticks(12);
        standin::meanwhile([&] { writeRecordFile(c.meanwhile); });
        standin::ticks(10); // on into the left wall
        runProgram();

        const std::vector<standin::Frame> games = gameFrames();
        ASSERT_GE(games.size(), 2u);
        // The last frame is cut short by the collision; the one before shows the score.
        EXPECT_EQ(standin::texts(games[games.size() - 2]).back(), "SCORE  1");
        EXPECT_EQ(describe(games.back()).back(), bitmapAt(c.picture, 0, 140));
        EXPECT_EQ(recordFileBytes(), c.meanwhile) << "the stored record is not lowered";
    }
}
