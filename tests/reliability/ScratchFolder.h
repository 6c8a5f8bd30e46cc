#pragma once

#include <filesystem>

// A fresh temporary folder that is the working directory while the object lives, so the record
// file a test's game writes reaches no other test. Removed, with what it holds, at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

  private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};
