// Damaged copies of the game's files in its working folder: a picture cut in half, a font cut in
// half, emptied or overwritten with garbage. Each is reported as a missing one would be, the game
// plays, and closing the window ends the program as usual.

#include "WindowTest.h"

#include <filesystem>
#include <random>

namespace {

enum class How { cutInHalf, emptied, garbage };

struct Damage {
    const char* name;
    const char* file;
    How how;
};

std::ostream& operator<<(std::ostream& out, const Damage& damage) {
    return out << damage.name;
}

std::string damaged(const std::string& bytes, How how) {
    switch (how) {
    case How::cutInHalf:
        return bytes.substr(0, bytes.size() / 2);
    case How::emptied:
        return "";
    case How::garbage:
        break;
    }
    std::mt19937 random(20240607);
    std::string garbage(bytes.size(), '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(random() & 0xFF);
    return garbage;
}

class DamagedFileTest : public WindowTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, isReportedAsMissingAndTheGameStillPlaysAndEnds) {
    const std::filesystem::path file = folder().game() / GetParam().file;
    PlayFolder::write(file, damaged(PlayFolder::read(file), GetParam().how));
    start();
    // The start screen may show nothing to wait for (start.png itself damaged), and a click
    // before the game listens to the mouse is lost: clicked again until the game runs. During a
    // game a click does nothing.
    bool playing = false;
    for (int tries = 0; tries < 10 && !playing; ++tries) {
        clickStart();
        playing = isGameFrame(waitForGameFrame(500ms));
    }
    EXPECT_TRUE(playing);
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << "the window did not close";
    EXPECT_EQ(errors(), "morvane: cannot load \"" + std::string(GetParam().file) + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(Damage{"iconCutInHalf", "icon.png", How::cutInHalf},
                      Damage{"pauseCutInHalf", "pause.png", How::cutInHalf},
                      Damage{"loseCutInHalf", "Lose.png", How::cutInHalf},
                      Damage{"winCutInHalf", "Win.png", How::cutInHalf},
                      Damage{"startCutInHalf", "start.png", How::cutInHalf},
                      Damage{"starCutInHalf", "star.png", How::cutInHalf},
                      Damage{"fontCutInHalf", "TPBAFK-Regular.otf", How::cutInHalf},
                      Damage{"fontEmptied", "TPBAFK-Regular.otf", How::emptied},
                      Damage{"fontOfGarbage", "TPBAFK-Regular.otf", How::garbage}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
