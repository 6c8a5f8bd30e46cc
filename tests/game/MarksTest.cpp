// The colours' marks: on every body segment, the food, the target swatch and the start screen's
// legend, each at its cell's place and whole; and how they are turned on: the command line, the
// settings file and the start screen's switch, and what the next run remembers.

#include "GameFixture.h"
#include "ScreenLayout.h"
#include "Settings.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

class Marks : public GameFixture {};

// A frame's rectangles and clears painted into pixels; pictures and texts leave theirs unknown.
class Painted {
  public:
    explicit Painted(const standin::Frame& frame) {
        for (const standin::Call& call : frame) {
            if (call.name == "al_clear_to_color")
                fill(0, 0, screen::width, screen::height, call);
            if (call.name == "al_draw_filled_rectangle" || call.name == "al_draw_prim")
                fill(static_cast<int>(call.numbers[0]), static_cast<int>(call.numbers[1]),
                     static_cast<int>(call.numbers[2]), static_cast<int>(call.numbers[3]), call);
        }
    }
    std::optional<Rgb> at(int x, int y) const { return pixels[index(x, y)]; }

  private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y * screen::width + x);
    }
    void fill(int x1, int y1, int x2, int y2, const standin::Call& call) {
        for (int y = std::max(y1, 0); y < std::min(y2, screen::height); ++y)
            for (int x = std::max(x1, 0); x < std::min(x2, screen::width); ++x)
                pixels[index(x, y)] = Rgb{call.r, call.g, call.b};
    }
    std::vector<std::optional<Rgb>> pixels =
        std::vector<std::optional<Rgb>>(screen::width * screen::height);
};

Rgb rgbOf(const Color& color) {
    return {color.red, color.green, color.blue};
}

// Where the cell at (x, y) differs from `mark` over `fill` (`fill` unknown: only the ink is
// checked); empty when it shows the mark whole and nothing else.
std::string unlike(const Painted& painted, int x, int y, const Mark& mark,
                   std::optional<Rgb> fill) {
    for (int row = 0; row < board::cell; ++row)
        for (int column = 0; column < board::cell; ++column) {
            const bool ink = mark.pixels[row][column] == '#';
            const std::optional<Rgb> want = ink ? rgbOf(mark.ink) : fill;
            const std::optional<Rgb> seen = painted.at(x + column, y + row);
            if (want && seen != want)
                return std::string(mark.shape) + " at " + std::to_string(x) + "," +
                       std::to_string(y) + ": pixel " + std::to_string(column) + "," +
                       std::to_string(row) + " is " + (seen ? toString(*seen) : "unknown");
            if (!want && seen == rgbOf(mark.ink))
                return std::string(mark.shape) + ": ink outside the mark at pixel " +
                       std::to_string(column) + "," + std::to_string(row);
        }
    return "";
}

// The six colours of the table in a row right of the start cell, the head's way back.
void layBody(Snake& snake) {
    int x = board::startX + board::cell;
    for (const Mark& mark : marks::table) {
        if (mark.fill.red == 255 && mark.fill.green == 255 && mark.fill.blue == 255)
            continue; // white is food only
        Node segment;
        segment.setColor(mark.fill.red, mark.fill.green, mark.fill.blue);
        segment.setX1(x);
        segment.setY1(board::startY);
        segment.setX2(x + board::cell);
        segment.setY2(board::startY + board::cell);
        snake.body.push(segment);
        x += board::cell;
    }
}

struct Shown {
    int markedCells = 0; // field cells of a marked colour, each checked whole
    std::vector<std::string> faults;
};

// Checks every field cell of a game frame and the swatch: a cell of a marked colour shows its
// mark whole on its fill, the head's cell is plain.
Shown checkGameFrame(const standin::Frame& frame, const Color& target) {
    const Painted painted(frame);
    Shown shown;
    for (int y = board::fieldTop; y < board::fieldBottom; y += board::cell)
        for (int x = board::fieldLeft; x < board::fieldRight; x += board::cell) {
            const std::optional<Rgb> corner = painted.at(x, y);
            if (!corner)
                continue;
            const Mark* mark = marks::markFor({corner->red, corner->green, corner->blue});
            if (*corner == screen::headColour) {
                for (int k = 0; k < board::cell * board::cell; ++k)
                    if (painted.at(x + k % board::cell, y + k / board::cell) != corner)
                        shown.faults.push_back("the head is not plain");
            }
            if (!mark)
                continue;
            ++shown.markedCells;
            const std::string fault = unlike(painted, x, y, *mark, *corner);
            if (!fault.empty())
                shown.faults.push_back(fault);
        }
    // The swatch: 12 x 12 at (336, 4), the target's mark centred in it.
    const Mark* mark = marks::markFor(target);
    if (!mark) {
        shown.faults.push_back("the target colour has no mark");
        return shown;
    }
    const std::string fault = unlike(painted, 337, 5, *mark, rgbOf(target));
    if (!fault.empty())
        shown.faults.push_back("swatch: " + fault);
    for (int k = 0; k < 12; ++k)
        for (const auto& [x, y] :
             {std::pair{336 + k, 4}, {336 + k, 15}, {336, 4 + k}, {347, 4 + k}})
            if (painted.at(x, y) != rgbOf(target))
                shown.faults.push_back("the swatch's border is not the target's colour");
    return shown;
}

std::filesystem::path settingsFile(const std::filesystem::path& workDir) {
    return workDir / "config" / "morvane" / "settings";
}

} // namespace

TEST_F(Marks, everySegmentTheFoodAndTheSwatchCarryTheirColoursMarkWhole) {
    struct Case {
        const char* food;
        std::vector<int> random; // parities of the first three give the food's colour
        Color target;
        int marked; // cells of a marked colour on the field: six segments and the food
    };
    const Case cases[] = {
        {"red", {5, 4, 2}, {255, 0, 0}, 7},
        {"green", {4, 5, 2}, {0, 255, 0}, 7},
        {"blue", {4, 4, 3}, {0, 0, 255}, 7},
        {"yellow", {5, 5, 2}, {255, 255, 0}, 7},
        {"magenta", {5, 4, 3}, {255, 0, 255}, 7},
        {"cyan", {4, 5, 3}, {0, 255, 255}, 7},
        // White food is never the target: the next three numbers choose green.
        {"white", {5, 5, 3, 4, 5, 2}, {0, 255, 0}, 7},
        // Food in the head's way: eaten on the third tick, its segment and the red front share a
        // cell for a frame, and the red one, nearer the tail, is seen whole.
        {"green, eaten", {16, 17, 2}, {0, 255, 0}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        standin::reset();
        standin::setRandom(c.random);
        click::start();
        standin::ticks(5);
        {
            Game game;
            game.snake.marked = true;
            layBody(game.snake);
            ASSERT_TRUE(game.startScreen());
        }
        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), 5u);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Shown shown = checkGameFrame(frames[i], c.target);
            EXPECT_EQ(shown.faults, std::vector<std::string>{});
            // After eating, a new food lies somewhere and the body is one longer.
            EXPECT_GE(shown.markedCells, c.marked);
        }
    }
}

TEST_F(Marks, theLegendShowsEachFoodWithItsMarkAndTheSwitchAMarkedCell) {
    click::start(); // leaves the start screen; the first frame is what matters
    {
        Game game;
        game.snake.marked = true;
        ASSERT_TRUE(game.startScreen());
    }
    const standin::Frame first = standin::frames().at(0);
    ASSERT_EQ(standin::describe(first.front()), bitmapAt("start.png", 0, 0));
    const Painted painted(first);
    // The tests' own copy of where the start picture shows the food (tests/assets checks the
    // picture has these cells there).
    int x = 20;
    for (const Mark& mark : marks::table) {
        const bool white = mark.fill.red == 255 && mark.fill.green == 255 && mark.fill.blue == 255;
        SCOPED_TRACE(mark.shape);
        EXPECT_EQ(unlike(painted, white ? 20 : x, white ? 364 : 352, mark, std::nullopt), "");
        x += white ? 0 : 11;
    }
    EXPECT_EQ(unlike(painted, screen::marksSwitch.left + 4, screen::marksSwitch.top + 4,
                     marks::table[0], std::nullopt),
              "");
}

TEST_F(Marks, theCommandLineTheSettingsAndTheSwitchDecideAndTheNextRunRemembers) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // the settings file before the run
        std::optional<bool> option;      // --marks or --no-marks
        int switchClicks;
        bool shownFirst; // the first start screen marked
        bool shownLast;  // the last start screen marked
        bool remembered; // what the file says afterwards
        bool complaint;  // one line on the standard error
    };
    const Case cases[] = {
        {"a first run", std::nullopt, std::nullopt, 0, false, false, false, false},
        {"a file without the line", "fullscreen = no\n", std::nullopt, 0, false, false, false,
         false},
        {"remembered on", "marks = yes\n", std::nullopt, 0, true, true, true, false},
        {"remembered off", "marks = no\n", std::nullopt, 0, false, false, false, false},
        {"--marks", std::nullopt, true, 0, true, true, true, false},
        {"--no-marks over the file", "marks = yes\n", false, 0, false, false, false, false},
        {"a damaged value", "marks = maybe\n", std::nullopt, 0, false, false, false, true},
        {"the switch turns them on", std::nullopt, std::nullopt, 1, false, true, true, false},
        {"and off again", std::nullopt, std::nullopt, 2, false, false, false, false},
        {"the switch over --marks", std::nullopt, true, 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        std::filesystem::remove_all(workDir / "config");
        if (c.file) {
            std::filesystem::create_directories(settingsFile(workDir).parent_path());
            std::ofstream(settingsFile(workDir), std::ios::binary) << *c.file;
        }
        for (int k = 0; k < c.switchClicks; ++k)
            standin::click(screen::marksSwitch.middleX(), screen::marksSwitch.middleY());
        standin::closeWindow();
        WindowRequest request;
        request.marks = c.option;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runGame(request), 0);
        errors = ::testing::internal::GetCapturedStderr();

        const std::vector<standin::Frame> shown = standin::frames();
        ASSERT_EQ(shown.size(), 1u + c.switchClicks) << "each click redraws the screen at once";
        // The start picture and, while marked, the marks' rectangles.
        auto marked = [](const standin::Frame& frame) {
            return std::any_of(frame.begin(), frame.end(), [](const standin::Call& call) {
                return call.name == "al_draw_filled_rectangle";
            });
        };
        EXPECT_EQ(marked(shown.front()), c.shownFirst);
        EXPECT_EQ(marked(shown.back()), c.shownLast);
        std::ifstream in(settingsFile(workDir), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_EQ(SettingsText::parse(text).marks, c.remembered) << text;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.complaint ? 1 : 0) << errors;
    }
}
