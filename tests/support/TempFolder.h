#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder for one test or benchmark, removed with
// everything in it when the object goes. Entered, it is also the working directory until then, so
// that the record file a game writes by relative name reaches no other test.
class TempFolder {
  public:
    // `prefix` begins the folder's name, so that a folder left behind by a crash tells whose it
    // was.
    explicit TempFolder(const std::string& prefix = "morvane");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, resolved: no symbolic link on its way.
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // Makes the folder the working directory until the object goes.
    void enter();

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_; // the working directory to go back to; empty when not entered
};
