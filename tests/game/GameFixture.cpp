#include "GameFixture.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

void GameFixture::SetUp() {
    standin::reset();
    standin::setRandom({5, 5, 2});
    previousDir = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-game-XXXXXX").string();
    // mkdtemp fills in the X's of the pattern in place. On failure the assertion returns from
    // here, and TearDown still runs, so previousDir has to be saved before it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    std::filesystem::current_path(workDir);
}

void GameFixture::TearDown() {
    std::filesystem::current_path(previousDir);
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
}

void GameFixture::writeRecordFile(const std::vector<unsigned char>& bytes) {
    std::ofstream file(workDir / "record.mvr", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void GameFixture::removeRecordFile() {
    // A directory under that name goes too, and a missing file is no error.
    std::filesystem::remove_all(workDir / "record.mvr");
}

std::vector<unsigned char> GameFixture::recordFileBytes() const {
    std::ifstream file(workDir / "record.mvr", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool GameFixture::recordFileExists() const {
    return std::filesystem::exists(workDir / "record.mvr");
}

int GameFixture::runProgram() {
    ::testing::internal::CaptureStderr();
    const int status = runGame();
    // Replaced on each run, so a test that runs several games sees only the latest one's messages.
    errors = ::testing::internal::GetCapturedStderr();
    return status;
}

namespace click {
void speed(int speed) {
    // The buttons are 35 pixels apart for each step of 5: speed 25 gives 185 + 3 * 35 = 290.
    standin::click(185 + (speed - 10) / 5 * 35, 199);
}
void start() {
    standin::click(238, 253);
}
void help() {
    standin::click(340, 17);
}
} // namespace click

void startGameAt(int speed) {
    if (speed != 10)
        click::speed(speed);
    click::start();
}

void circle(int count) {
    // Two cells each way, left, up, right, down: the head stays within (160..190, 170..200).
    const int turns[] = {ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT};
    for (int tick = 0; tick < count; ++tick) {
        // The key goes in before its tick. Ticks 0 and 1 keep the starting direction, tick 2 turns
        // up, tick 4 right, and tick 10 up again.
        if (tick > 0 && tick % 2 == 0)
            standin::keyDown(turns[(tick / 2 - 1) % 4]);
        standin::ticks(1);
    }
}

std::vector<standin::Frame> gameFrames() {
    std::vector<standin::Frame> found;
    for (const standin::Frame& frame : standin::frames()) {
        // The whole frame is searched because a black clear for the window's borders may precede
        // the game's own.
        for (const standin::Call& call : frame) {
            if (call.name == "al_clear_to_color" && call.r == 54 && call.g == 54 && call.b == 54) {
                found.push_back(frame);
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> describedFrom(const std::string& name) {
    const std::vector<standin::Call>& log = standin::calls();
    auto from = log.begin();
    while (from != log.end() && from->name != name)
        ++from;
    if (from == log.end())
        from = log.begin();
    return standin::describe(std::vector<standin::Call>(from, log.end()));
}

std::string bitmapAt(const std::string& file, int x, int y) {
    return "bitmap " + file + " " + std::to_string(x) + " " + std::to_string(y);
}
