#pragma once

// What every front-end test starts from: an empty stand-in log, the pinned random numbers and a
// fresh temporary working directory, so the record file of one test never reaches another. With
// it come the scripted input and the readings of the log the tests share.

#include "AllegroStandin.h"
#include "Game.h"
#include "GameLog.h"
#include "RandomStandin.h"
#include "ScriptedInput.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
    std::string errors;

  private:
    std::unique_ptr<TempFolder> folder;
};
