#pragma once

#include "TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// A fresh temporary folder for one test: the working folder with copies of the game's assets,
// a stand-in for the desktop's xdg-open that notes what it was asked to open, and room for
// logs. Removed with the object.
class PlayFolder {
  public:
    PlayFolder();

    const std::filesystem::path& root() const { return root_.path(); }
    // Where the game runs, holding the assets.
    std::filesystem::path game() const { return root() / "game"; }
    // A folder to put first on PATH: it holds the xdg-open stand-in.
    std::filesystem::path tools() const { return root() / "tools"; }
    std::filesystem::path file(const std::string& name) const { return root_.file(name); }

    // Copies every asset of the staged game folder (not the program, not a record) into game().
    void copyAssets(const std::filesystem::path& stagedGame);
    // Every argument line xdg-open was called with, in order.
    std::vector<std::string> openedDocuments() const;

    static std::string read(const std::filesystem::path& path);
    static void write(const std::filesystem::path& path, const std::string& bytes);

  private:
    TempFolder root_;
};
