// The colours' marks in the real window: a game played with --marks until every food colour,
// white food and two target colours have shown, its frames read back and judged as a
// colour-blind player would see them; the same at --scale 3, every game pixel a uniform block;
// and the judge itself shown failing on planted faults.

#include "MarkJudge.h"
#include "WindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <deque>
#include <map>
#include <queue>
#include <set>
#include <thread>

using markjudge::Observations;
using markjudge::Pattern;
using markjudge::Reading;

namespace {

constexpr int columns = 36, rows = 38, fieldTop = 20;
constexpr Rgb white{255, 255, 255};

struct Place {
    int column, row;
    bool operator==(const Place& other) const { return column == other.column && row == other.row; }
    bool operator<(const Place& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

int xOf(Place place) {
    return place.column * 10;
}
int yOf(Place place) {
    return fieldTop + place.row * 10;
}

// The start screen's legend: the six colours in a row, white food below the first.
const Place legendCells[] = {{20, 352}, {31, 352}, {42, 352}, {53, 352},
                             {64, 352}, {75, 352}, {20, 364}};
// The switch's cell, across the top bar from the help button.
constexpr int switchX = 13, switchY = 13;

// A game as the test sees it, frame by frame: where the head has been, which cell is the food.
class Player {
  public:
    // Reads one game frame into `seen`; false when it is the same tick as the last one.
    bool look(const Frame& frame, Observations& seen) {
        // The food is drawn over the head in the tick the head reaches it.
        const std::optional<Frame::Box> box = headCell(frame);
        if (box && (box->x2 - box->x1 != 10 || box->y2 - box->y1 != 10 || box->x1 % 10 != 0 ||
                    (box->y1 - fieldTop) % 10 != 0))
            return false; // not one whole cell: a frame caught half drawn
        if (!box && !(food && !trail.empty() && nextTo(trail.back(), *food)))
            return false;
        const Place head = box ? Place{box->x1 / 10, (box->y1 - fieldTop) / 10} : *food;
        if (!trail.empty() && trail.back() == head)
            return false;
        follow(head);
        std::vector<Place> coloured;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const Place place{column, row};
                const Rgb corner = frame.at(xOf(place), yOf(place));
                if (corner == screen::fieldColour)
                    continue;
                const Reading reading = markjudge::read(frame, xOf(place), yOf(place));
                if (place == head) {
                    seen.head = reading;
                    continue;
                }
                seen.board[markjudge::keyOf(corner)].push_back(reading);
                coloured.push_back(place);
            }
        const Reading swatch = markjudge::read(frame, 337, 5);
        seen.swatch[markjudge::keyOf(swatch.fill)].push_back(swatch);
        targets.insert(markjudge::keyOf(swatch.fill));
        findFood(frame, coloured);
        body = std::set<Place>(coloured.begin(), coloured.end());
        if (food)
            body.erase(*food);
        return true;
    }

    // The arrow key towards the food by a shortest free path; 0 when none is needed or found.
    unsigned long nextKey() const {
        if (!food || trail.empty())
            return 0;
        const Place head = trail.back();
        std::map<Place, Place> cameFrom;
        std::queue<Place> open;
        open.push(head);
        cameFrom[head] = head;
        const int dc[] = {0, 0, -1, 1}, dr[] = {-1, 1, 0, 0};
        while (!open.empty()) {
            const Place at = open.front();
            open.pop();
            if (at == *food)
                break;
            for (int d = 0; d < 4; ++d) {
                const Place next{at.column + dc[d], at.row + dr[d]};
                if (next.column < 0 || next.column >= columns || next.row < 0 || next.row >= rows ||
                    body.count(next) || cameFrom.count(next))
                    continue;
                if (at == head && heading >= 0 && d == (heading ^ 1))
                    continue; // straight back is never a step
                cameFrom[next] = at;
                open.push(next);
            }
        }
        if (!cameFrom.count(*food))
            return 0;
        Place step = *food;
        while (!(cameFrom.at(step) == head))
            step = cameFrom.at(step);
        const int d = step.row < head.row         ? 0
                      : step.row > head.row       ? 1
                      : step.column < head.column ? 2
                                                  : 3;
        if (d == heading)
            return 0;
        const unsigned long keys[] = {XK_Up, XK_Down, XK_Left, XK_Right};
        return keys[d];
    }

    void newGame() {
        trail.clear();
        food.reset();
        heading = 2;
    }

    std::set<std::string> foods;   // the colours food has shown in
    std::set<std::string> targets; // the colours the swatch has shown
    bool whiteEaten() const { return targets.size() >= 2; }

  private:
    static std::optional<Frame::Box> headCell(const Frame& frame) {
        return frame.boundsOf(screen::headColour);
    }

    static bool nextTo(Place a, Place b) {
        return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1;
    }

    // The head's new cell, with a skipped tick's cell put in between.
    void follow(Place head) {
        if (!trail.empty()) {
            const Place last = trail.back();
            const int dc = head.column - last.column, dr = head.row - last.row;
            if (std::abs(dc) + std::abs(dr) == 2 && dc != 0 && dr != 0)
                trail.push_back(Place{last.column + dc, last.row}); // one of two corners: a guess
            else if (std::abs(dc) == 2 || std::abs(dr) == 2)
                trail.push_back(Place{last.column + dc / 2, last.row + dr / 2});
            const Place before = trail.back();
            heading = head.row < before.row         ? 0
                      : head.row > before.row       ? 1
                      : head.column < before.column ? 2
                                                    : 3;
        }
        trail.push_back(head);
        while (trail.size() > 2000)
            trail.pop_front();
    }

    // The food: the one coloured cell the body cannot be on, the body being the cells the head
    // left most recently, one for each segment.
    void findFood(const Frame& frame, const std::vector<Place>& coloured) {
        const std::size_t segments = coloured.empty() ? 0 : coloured.size() - 1;
        std::set<Place> recent;
        for (std::size_t k = 0; k < segments && k + 1 < trail.size(); ++k)
            recent.insert(trail[trail.size() - 2 - k]);
        std::vector<Place> candidates;
        for (const Place& place : coloured)
            if (!recent.count(place))
                candidates.push_back(place);
        if (candidates.size() != 1)
            return; // the eating tick or a guessed corner: the last food stands
        food = candidates.front();
        foods.insert(markjudge::keyOf(frame.at(xOf(*food), yOf(*food))));
    }

    std::deque<Place> trail; // the head's cells, oldest first
    std::optional<Place> food;
    std::set<Place> body;
    int heading = 2; // up, down, left, right: the last step
};

class MarksWindow : public WindowTest {
  protected:
    MarksWindow() : WindowTest("1280x1280") {}

    // Starts the game with marks under the fixed clock.
    void startMarked(const std::vector<std::string>& more = {}) {
        arguments = {"--marks"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        start({{"LD_PRELOAD", TIME_SHIM}, {"MORVANE_TIME_FROM", "1000106"}});
    }

    // Waits for a start screen whose switch shows its mark.
    Frame markedStartScreen(int scale = 1) {
        return waitForFrame(
            [&](const Frame& frame) {
                const Frame game = scale == 1 ? frame : shrunk(frame, scale);
                return !game.empty() && game.at(355, 395) == barColour &&
                       markjudge::read(game, switchX, switchY).inkPixels > 0;
            },
            5s);
    }

    // The frame at game size, each `scale` x `scale` block read from its top left pixel.
    static Frame shrunk(const Frame& frame, int scale) {
        if (frame.width() < windowWidth * scale || frame.height() < windowHeight * scale)
            return {};
        Frame game(windowWidth, windowHeight);
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; ++x)
                game.set(x, y, frame.at(x * scale, y * scale));
        return game;
    }

    // A frame of a game, maybe with the head hidden under the food it has reached.
    static bool isBoard(const Frame& frame) {
        return frame.count(barColour, {0, 0, windowWidth, 3}) == windowWidth * 3 &&
               frame.count(clearColour, {0, 20, windowWidth, windowHeight}) >=
                   windowWidth * (windowHeight - 20) - 2000;
    }

    // Blocks of `scale` x `scale` window pixels that are not one colour.
    static int unevenBlocks(const Frame& frame, int scale) {
        int uneven = 0;
        for (int y = 0; y + scale <= frame.height(); y += scale)
            for (int x = 0; x + scale <= frame.width(); x += scale) {
                bool even = true;
                for (int k = 0; k < scale * scale && even; ++k)
                    even = frame.at(x + k % scale, y + k / scale) == frame.at(x, y);
                uneven += even ? 0 : 1;
            }
        return uneven;
    }

    static void readLegend(const Frame& frame, Observations& seen) {
        for (const Place& cell : legendCells) {
            const Reading reading = markjudge::read(frame, cell.column, cell.row);
            seen.legend[markjudge::keyOf(reading.fill)] = reading;
        }
    }
};

std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

} // namespace

TEST_F(MarksWindow, aMarkedGameLetsEveryColourDecisionBeMadeByShapeInEveryCondition) {
    startMarked();
    Observations seen;
    const Frame first = markedStartScreen();
    ASSERT_GT(markjudge::read(first, switchX, switchY).inkPixels, 0) << "the switch shows no mark";
    readLegend(first, seen);
    clickStart();

    Player player;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    int ticksSeen = 0, games = 1;
    bool playing = false; // a frame of this game has been seen
    while (std::chrono::steady_clock::now() < deadline &&
           !(player.foods.size() == 7 && player.whiteEaten())) {
        const Frame frame = window().capture();
        ASSERT_FALSE(frame.empty()) << "the window went away; stderr: " << errors();
        if (!isGameFrame(frame) && !isBoard(frame)) {
            // A collision ends the game: the next one goes on where this one left off.
            const bool startScreen =
                frame.at(355, 395) == barColour && frame.at(switchX + 4, switchY + 4) != barColour;
            if (startScreen && playing) {
                player.newGame();
                clickStart();
                ++games;
                playing = false;
            }
            std::this_thread::sleep_for(5ms);
            continue;
        }
        if (player.look(frame, seen)) {
            ++ticksSeen;
            playing = true;
            if (const unsigned long key = player.nextKey())
                window().press(key);
        }
        std::this_thread::sleep_for(2ms);
    }
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    ASSERT_EQ(player.foods.size(), 7u)
        << "food colours seen in " << ticksSeen << " ticks, " << games << " games";
    ASSERT_TRUE(player.whiteEaten()) << "white food never changed the target";
    ASSERT_TRUE(seen.head.has_value());
    EXPECT_EQ(seen.board.size(), 7u) << "six colours and white food on the board";
    EXPECT_EQ(joined(markjudge::judge(seen)), "");
}

TEST_F(MarksWindow, atScaleThreeEveryGamePixelIsAUniformBlockAndTheMarksAreTheSame) {
    startMarked({"--scale", "3"});
    const Frame start = markedStartScreen(3);
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(unevenBlocks(start, 3), 0) << "the start screen";
    Observations seen;
    readLegend(shrunk(start, 3), seen);
    window().click(screen::startButton.middleX() * 3, screen::startButton.middleY() * 3);
    const Frame game =
        waitForFrame([&](const Frame& frame) { return isGameFrame(shrunk(frame, 3)); }, 5s);
    ASSERT_TRUE(isGameFrame(shrunk(game, 3)));
    EXPECT_EQ(unevenBlocks(game, 3), 0) << "a game frame";
    window().press(XK_Escape);
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    // The legend's cells stand for the board's: every colour's mark, as the judge wants them.
    for (const auto& [colour, cell] : seen.legend)
        seen.board[colour].push_back(cell);
    EXPECT_EQ(seen.legend.size(), 7u);
    EXPECT_EQ(joined(markjudge::judge(seen)), "");
}

// The judge on frames painted from a mark table with a planted fault: each must be caught.
TEST(MarkJudge, catchesTwoColoursSharingAMarkAndInkTooFaintOnItsFill) {
    const Pattern plus = [] {
        Pattern p{};
        for (int k = 2; k < 8; ++k)
            p[static_cast<std::size_t>(4 * 10 + k)] = p[static_cast<std::size_t>(k * 10 + 4)] =
                true;
        return p;
    }();
    Pattern bar{};
    for (int k = 2; k < 8; ++k)
        bar[static_cast<std::size_t>(5 * 10 + k)] = true;
    auto cellOf = [](Rgb fill, Rgb ink, const Pattern& pattern) {
        Frame frame(10, 10, fill);
        for (int i = 0; i < 100; ++i)
            if (pattern[static_cast<std::size_t>(i)])
                frame.set(i % 10, i / 10, ink);
        return markjudge::read(frame, 0, 0);
    };
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
    struct Case {
        const char* fault;
        Reading red, blue;
        const char* expected; // a part of the fault the judge must report
    };
    const Case cases[] = {
        {"none", cellOf(red, black, plus), cellOf(blue, white, bar), nullptr},
        {"one mark for two colours", cellOf(red, black, plus), cellOf(blue, white, plus),
         "are not told apart by shape"},
        {"black ink on blue", cellOf(red, black, plus), cellOf(blue, black, bar),
         "in normal vision the ink on 0,0,255 is only 2.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Observations seen;
        seen.board["255,0,0"] = {c.red, c.red};
        seen.board["0,0,255"] = {c.blue};
        const std::string faults = joined(markjudge::judge(seen));
        if (c.expected)
            EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
        else
            EXPECT_EQ(faults, "");
    }
}
