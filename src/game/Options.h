#pragma once

#include <iosfwd>
#include <optional>

// The program's command line: --help, --version, the window's scale, full screen or not, the
// colours' marks or not.
class Options {
  public:
    static constexpr int largestScale = 8;
    // The exit status of a command line that cannot be obeyed.
    static constexpr int badUsage = 2;

    // Reads the arguments after the program's name, argv[1] to argv[argc - 1]. Answers --help
    // and --version on `out` and refuses a bad option on `err`, and then gives the exit status
    // the program should end with at once; nothing when the game is to be played.
    std::optional<int> parse(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

    int scale = 1;           // the window opens at 360 * scale by 400 * scale pixels
    bool scaleGiven = false; // --scale was given: it overrides the size remembered
    // --fullscreen (true) or --window (false), the last one given; nothing: as remembered.
    std::optional<bool> fullScreen;
    // --marks (true) or --no-marks (false), the last one given; nothing: as remembered.
    std::optional<bool> marks;
};
