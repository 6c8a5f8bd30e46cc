// The record a game shows in its status bar is the best stored when that game starts, so a best
// set by the game before shows in the next one at once.

#include "GameFixture.h"

namespace {

class RecordShown : public GameFixture {};

// The record texts of the tick frames from the `first`-th on.
std::vector<std::string> recordTexts(std::size_t first) {
    std::vector<std::string> found;
    const std::vector<standin::Frame> frames = gameFrames();
    for (std::size_t i = first; i < frames.size(); ++i)
        for (const std::string& text : standin::texts(frames[i]))
            if (text.rfind("RECORD", 0) == 0)
                found.push_back(text);
    return found;
}

} // namespace

TEST_F(RecordShown, theNextGameShowsTheBestTheLastOneStored) {
    // Cyan food at (100, 190), on the way to the left edge: each game scores 1 and hits the wall.
    standin::setRandom({10, 17, 1});
    startGameAt(10);
    standin::ticks(20);
    startGameAt(10);
    standin::ticks(15);
    runProgram();

    ASSERT_EQ(gameFrames().size(), 35u);
    EXPECT_EQ(recordTexts(0).front(), "RECORD  0") << "the first game, before any record";
    const std::vector<std::string> second = recordTexts(20);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second, std::vector<std::string>(second.size(), "RECORD  1"));
}
