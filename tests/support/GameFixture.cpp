#include "GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

void GameFixture::SetUp() {
    standin::reset();
    standin::setRandom({5, 5, 2});
    folder = std::make_unique<TempFolder>("morvane-game");
    folder->enter();
    workDir = folder->path();
    // The window's settings of each test stay in its own folder.
    setenv("XDG_CONFIG_HOME", (workDir / "config").c_str(), 1);
}

void GameFixture::TearDown() {
    folder.reset();
}

void GameFixture::writeRecordFile(const std::vector<unsigned char>& bytes) {
    std::ofstream file(workDir / "record.mvr", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void GameFixture::removeRecordFile() {
    // remove_all reports no error for a missing file, so a test may call this whether or not a
    // record was written.
    std::filesystem::remove_all(workDir / "record.mvr");
}

std::vector<unsigned char> GameFixture::recordFileBytes() const {
    // A file that fails to open leaves the stream at its end, so the two iterators are equal at
    // once and the result is empty.
    std::ifstream file(workDir / "record.mvr", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool GameFixture::recordFileExists() const {
    return std::filesystem::exists(workDir / "record.mvr");
}

int GameFixture::runProgram() {
    ::testing::internal::CaptureStderr();
    const int status = runGame();
    // This also ends the capture; each run replaces the text of the previous one.
    errors = ::testing::internal::GetCapturedStderr();
    return status;
}
