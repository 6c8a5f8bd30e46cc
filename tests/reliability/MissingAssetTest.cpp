// Each picture and the font missing in turn, and all of them at once: the program warns once per
// file, never draws what is not there, and two whole games are still played.

#include "GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> allAssets = {
    "icon.png", "pause.png", "Lose.png", "Win.png", "start.png", "star.png", "TPBAFK-Regular.otf"};

struct Missing {
    const char* name;
    std::vector<std::string> files;
};

std::ostream& operator<<(std::ostream& out, const Missing& missing) {
    return out << missing.name;
}

bool drawnAnywhere(const std::string& file) {
    for (const standin::Call& call : standin::calls())
        if (call.name == "al_draw_bitmap" && call.text == file)
            return true;
    return false;
}

// Two games: one at speed 15 with a pause, run into the left wall (the win picture, score 0
// ties the empty record); one left with Escape (the lose picture).
void scriptTwoGames() {
    startGameAt(15);
    standin::keyDown(ALLEGRO_KEY_SPACE);
    standin::keyDown(ALLEGRO_KEY_LEFT);
    standin::ticks(20);
    click::start();
    standin::ticks(3);
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
}

class MissingAssetTest : public GameFixture, public ::testing::WithParamInterface<Missing> {};

TEST_P(MissingAssetTest, warnsOnceAndTheGamesStillRunToTheirEnd) {
    for (const std::string& file : GetParam().files)
        standin::fail(file);
    scriptTwoGames();

    EXPECT_EQ(runProgram(), 0);
    std::string warnings;
    for (const std::string& file : allAssets)
        if (std::count(GetParam().files.begin(), GetParam().files.end(), file))
            warnings += "morvane: cannot load \"" + file + "\"\n";
    EXPECT_EQ(errors, warnings);

    const std::vector<std::string> log = standin::describe(standin::calls());
    for (const std::string& file : allAssets) {
        const bool missing = std::count(GetParam().files.begin(), GetParam().files.end(), file);
        if (file == "TPBAFK-Regular.otf" || file == "icon.png")
            continue;
        EXPECT_EQ(drawnAnywhere(file), !missing) << file;
    }
    const bool fontMissing = std::count(GetParam().files.begin(), GetParam().files.end(),
                                        std::string("TPBAFK-Regular.otf"));
    EXPECT_EQ(standin::callsNamed("al_draw_textf").empty(), fontMissing);

    // Both games ran: 23 tick frames, the end of the first by collision (its last board drawn
    // again under the picture), the second by Escape.
    EXPECT_EQ(countOf(log, "clear 54 54 54"), 24);
    EXPECT_EQ(countOf(log, "rest 3"), 1);
    EXPECT_EQ(countOf(log, "rest 1"), 1);
    EXPECT_EQ(standin::callsNamed("al_create_timer").size(), 2u);
    EXPECT_TRUE(standin::liveObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachInTurn, MissingAssetTest,
    ::testing::Values(Missing{"icon", {"icon.png"}}, Missing{"pause", {"pause.png"}},
                      Missing{"lose", {"Lose.png"}}, Missing{"win", {"Win.png"}},
                      Missing{"start", {"start.png"}}, Missing{"star", {"star.png"}},
                      Missing{"font", {"TPBAFK-Regular.otf"}}, Missing{"all", allAssets}),
    [](const ::testing::TestParamInfo<Missing>& info) { return std::string(info.param.name); });

} // namespace
