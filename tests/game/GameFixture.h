#pragma once

// What every front-end test starts from: an empty stand-in log, the pinned random numbers and a
// fresh temporary working directory, so the record file of one test never reaches another.

#include "AllegroStandin.h"
#include "Game.h"
#include "RandomStandin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` as the record file.
    void writeRecordFile(const std::vector<unsigned char>& bytes);
    void removeRecordFile();
    // The record file's bytes; empty when it is missing.
    std::vector<unsigned char> recordFileBytes() const;
    bool recordFileExists() const;

    // Runs the whole program on the scripted events; its exit status. stderr is captured into
    // `errors`.
    int runProgram();

    std::filesystem::path workDir;
    std::filesystem::path previousDir;
    std::string errors;
};

// Where to click on the start screen.
namespace click {
// The middle of the speed button for `speed`.
void speed(int speed);
void start();
void help();
} // namespace click

// Clicks the speed button (unless 10) and the start button.
void startGameAt(int speed);

// Scripts `count` ticks, steering the snake round a small square so that it neither hits a wall
// nor reaches the default food at (50, 70). Starts right after a game's start, going left.
void circle(int count);

// The frames of the log that were built by ticks: each begins with the clear to (54, 54, 54).
std::vector<standin::Frame> gameFrames();

// The calls of the log from the first call named `name` on (all of them when there is none).
std::vector<std::string> describedFrom(const std::string& name);

// Shorthands for a described call.
std::string bitmapAt(const std::string& file, int x, int y);
