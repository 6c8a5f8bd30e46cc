/*
 * Turns the pixels of captured cells into ink patterns and reports, as text, where those patterns
 * fail a player. A test calls read() for the cells it finds and files the results by fill colour
 * in Observations; judge() then works on those readings alone and never sees a frame. It first
 * settles one mark per board colour, since the checks that follow compare against those marks. For
 * each viewing condition it passes ink and fill through simulate() and contrast(), blanks the
 * marks that fade, and compares the remaining shapes in pairs. Nothing is kept between calls.
 */
#include "MarkJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace markjudge {

namespace {

// Further than this on some channel from the fill, a pixel is ink.
constexpr int inkDistance = 40;
// Two marks a glance can tell apart differ in at least this many pixels.
constexpr int fewestDifferentPixels = 8;
// A ratio of exactly 3.0 passes, as judge() faults only what lies below it.
constexpr double leastContrast = 3.0;

// Undoes the sRGB curve, because the matrices and luminance weights hold for linear light, not for
// stored channel values: 128 becomes about 0.216, not 0.5.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of linear(). The clamp is needed because the matrices can leave the range 0 to 1:
// pure green under protanopia gives a red of 1.052583, which is stored as 255.
int encoded(double value) {
    const double c = std::clamp(value, 0.0, 1.0);
    const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(e * 255));
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
// The rows of all three matrices sum to 1 within rounding, so black, white and greys come through
// unchanged; an edited coefficient must keep that.
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix tritanopia{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

double luminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

int differing(const Pattern& a, const Pattern& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

std::string describe(const Pattern& pattern) {
    std::string rows;
    for (int y = 0; y < cell; ++y) {
        rows += "\n  ";
        for (int x = 0; x < cell; ++x)
            rows += pattern[static_cast<std::size_t>(y * cell + x)] ? '#' : '.';
    }
    return rows;
}

// The one pattern a colour's cells show, with a fault for each cell that shows another.
std::optional<Reading> onePattern(const std::string& colour, const std::vector<Reading>& cells,
                                  const std::string& where, std::vector<std::string>& faults) {
    // A colour without readings is no fault here; the caller simply gets no mark for it.
    if (cells.empty())
        return std::nullopt;
    const Reading& first = cells.front();
    for (const Reading& other : cells)
        if (other.ink != first.ink) {
            faults.push_back(where + " cells of " + colour + " show two patterns:" +
                             describe(first.ink) + "\nand" + describe(other.ink));
            // One differing cell is enough: a colour adds at most one fault here, however many of
            // its cells disagree.
            break;
        }
    // The first cell's pattern stands even after a fault, so the caller's later checks still have
    // a mark to work with.
    return first;
}

} // namespace

// The corner pixel decides what counts as fill, so a mark must leave its cell's top left pixel
// free.
Reading read(const Frame& frame, int x, int y) {
    Reading reading;
    reading.fill = frame.at(x, y);
    long sums[3] = {0, 0, 0};
    for (int row = 0; row < cell; ++row)
        for (int column = 0; column < cell; ++column) {
            const Rgb pixel = frame.at(x + column, y + row);
            const int distance = std::max({std::abs(pixel.red - reading.fill.red),
                                           std::abs(pixel.green - reading.fill.green),
                                           std::abs(pixel.blue - reading.fill.blue)});
            // The largest difference on a single channel counts, not the sum: on a fill of 255,0,0
            // a pixel of 215,0,0 is still fill and 214,0,0 is ink.
            if (distance <= inkDistance)
                continue;
            reading.ink[static_cast<std::size_t>(row * cell + column)] = true;
            ++reading.inkPixels;
            sums[0] += pixel.red;
            sums[1] += pixel.green;
            sums[2] += pixel.blue;
        }
    // A plain cell has nothing to average; the check avoids dividing by zero.
    if (reading.inkPixels > 0)
        reading.inkColour = Rgb{static_cast<int>(sums[0] / reading.inkPixels),
                                static_cast<int>(sums[1] / reading.inkPixels),
                                static_cast<int>(sums[2] / reading.inkPixels)};
    return reading;
}

std::string nameOf(Condition condition) {
    switch (condition) {
    case Condition::normal:
        return "normal vision";
    case Condition::greyscale:
        return "greyscale";
    case Condition::protanopia:
        return "protanopia";
    case Condition::deuteranopia:
        return "deuteranopia";
    case Condition::tritanopia:
        return "tritanopia";
    }
    return "?";
}

Rgb simulate(Rgb colour, Condition condition) {
    const double in[3] = {linear(colour.red), linear(colour.green), linear(colour.blue)};
    const Matrix* matrix = condition == Condition::protanopia     ? &protanopia
                           : condition == Condition::deuteranopia ? &deuteranopia
                           : condition == Condition::tritanopia   ? &tritanopia
                                                                  : nullptr;
    if (condition == Condition::greyscale) {
        const int grey = encoded(0.2126 * in[0] + 0.7152 * in[1] + 0.0722 * in[2]);
        return {grey, grey, grey};
    }
    // Normal vision alone gets this far without a matrix, and its colour skips the round trip
    // through linear light.
    if (!matrix)
        return colour;
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = (*matrix)[i][0] * in[0] + (*matrix)[i][1] * in[1] + (*matrix)[i][2] * in[2];
    return {encoded(out[0]), encoded(out[1]), encoded(out[2])};
}

// The order of the arguments does not matter. Black on pure blue gives (0.0722 + 0.05) / 0.05,
// about 2.44, which is too faint; black on white gives 21.
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string keyOf(Rgb colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue);
}

std::vector<std::string> judge(const Observations& seen) {
    std::vector<std::string> faults;
    std::map<std::string, Reading> marks; // each colour's one pattern, from the board
    for (const auto& [colour, cells] : seen.board)
        if (std::optional<Reading> one = onePattern(colour, cells, "board", faults)) {
            if (one->inkPixels == 0)
                faults.push_back("the board's " + colour + " cells carry no mark");
            // A colour without ink is kept too, so its blank pattern still takes part in the
            // comparisons below.
            marks[colour] = *one;
        }
    if (seen.head && seen.head->inkPixels != 0)
        faults.push_back("the head is not plain:" + describe(seen.head->ink));

    for (Condition condition : conditions) {
        // What is left of each mark to these eyes: nothing where its ink fades into its fill.
        std::map<std::string, Pattern> visible;
        for (const auto& [colour, mark] : marks) {
            const double ratio =
                contrast(simulate(mark.inkColour, condition), simulate(mark.fill, condition));
            visible[colour] = mark.ink;
            if (ratio < leastContrast) {
                // The ratio is cut to four characters, not rounded, so 2.999 reads as 2.99 and
                // never as a passing 3.00.
                faults.push_back("in " + nameOf(condition) + " the ink on " + colour + " is only " +
                                 std::to_string(ratio).substr(0, 4) + ":1");
                // A faded mark counts as a blank cell: an 11-pixel mark still differs enough from
                // it, but a 6-pixel one does not and adds a second fault.
                visible[colour] = Pattern{};
            }
        }
        // Starting b after a compares each pair once and no mark with itself; seven colours make
        // 21 pairs per condition.
        for (auto a = visible.begin(); a != visible.end(); ++a)
            for (auto b = std::next(a); b != visible.end(); ++b)
                if (differing(a->second, b->second) < fewestDifferentPixels)
                    faults.push_back("in " + nameOf(condition) + " " + a->first + " and " +
                                     b->first + " are not told apart by shape:" +
                                     describe(a->second) + "\nand" + describe(b->second));
    }

    // Swatch and legend must match the board's pattern pixel for pixel, without the tolerance used
    // between colours. A swatch colour missing from the board is passed over, whereas a missing
    // legend colour is a fault.
    for (const auto& [colour, cells] : seen.swatch) {
        std::optional<Reading> one = onePattern(colour, cells, "swatch", faults);
        const auto mark = marks.find(colour);
        if (one && mark != marks.end() && one->ink != mark->second.ink)
            faults.push_back("the swatch of " + colour + " shows another mark than its cells:" +
                             describe(one->ink) + "\nagainst" + describe(mark->second.ink));
        if (colour == keyOf(Rgb{255, 255, 255}))
            faults.push_back("the swatch showed white");
    }
    for (const auto& [colour, cell] : seen.legend) {
        const auto mark = marks.find(colour);
        if (mark == marks.end())
            faults.push_back("the legend's " + colour + " was never seen on the board");
        else if (cell.ink != mark->second.ink)
            faults.push_back("the legend's " + colour + " differs from the board's:" +
                             describe(cell.ink) + "\nagainst" + describe(mark->second.ink));
    }
    return faults;
}

} // namespace markjudge
