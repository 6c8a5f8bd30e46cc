// The countdown clock and the blinking record over whole five-minute games at every speed: both
// are counted in ticks with single-precision accumulators, so their cadence is exact.

#include "GameFixture.h"

#include <utility>

namespace {

class Clock : public GameFixture {};

struct Level {
    int speed;
    int ticksPerSecond; // how many ticks each clock second lasts
};
const Level levels[] = {{10, 10}, {15, 14}, {20, 20}, {25, 25}, {30, 29}};

// The tick on which the clock reaches 0:00 and ends the game.
int lastTick(const Level& level) {
    return 1 + 299 * level.ticksPerSecond;
}

// Runs of equal values, in order: (value, how many in a row).
template <typename Value>
std::vector<std::pair<Value, int>> runs(const std::vector<Value>& values) {
    std::vector<std::pair<Value, int>> found;
    for (const Value& value : values) {
        if (!found.empty() && found.back().first == value)
            ++found.back().second;
        else
            found.push_back({value, 1});
    }
    return found;
}

// The text drawn at `x` in each frame, or "" when there is none.
std::vector<std::string> textsAt(const std::vector<standin::Frame>& frames, double x) {
    std::vector<std::string> found;
    for (const standin::Frame& frame : frames) {
        std::string text;
        for (const standin::Call& call : frame)
            if (call.name == "al_draw_textf" && call.numbers[0] == x)
                text = call.text;
        found.push_back(text);
    }
    return found;
}

std::string clockText(int secondsLeft) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", secondsLeft / 60, secondsLeft % 60);
    return text;
}

// Plays one whole game at `level`'s speed, circling, until the clock ends it.
std::vector<standin::Frame> playWholeGame(const Level& level) {
    standin::reset();
    startGameAt(level.speed);
    circle(lastTick(level));
    runGame();
    return gameFrames();
}

} // namespace

TEST_F(Clock, theClockStepsEveryFewTicksAndEndsTheGameAtZero) {
    for (const Level& level : levels) {
        SCOPED_TRACE(level.speed);
        const std::vector<standin::Frame> frames = playWholeGame(level);
        // Every tick but the last builds a whole frame; the last one shows the end picture.
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(lastTick(level)));
        const standin::Frame end = frames.back();
        const std::vector<standin::Frame> played(frames.begin(), frames.end() - 1);

        const auto clock = runs(textsAt(played, 288));
        ASSERT_EQ(clock.size(), 299u);
        for (int step = 0; step < 299; ++step) {
            ASSERT_EQ(clock[step].first, clockText(299 - step)) << "step " << step;
            ASSERT_EQ(clock[step].second, level.ticksPerSecond) << clock[step].first;
        }
        // 0:00 is never drawn. The ending tick stops after the status bar (and the record on a
        // blink); then comes the board as the last frame showed it, at 0:01 with the snake, the
        // score and the swatch, and the end picture over it.
        const std::vector<std::string> ending = standin::describe(end);
        std::vector<std::string> last = standin::describe(played.back());
        last.push_back(bitmapAt("Win.png", 0, 140));
        ASSERT_GE(ending.size(), last.size() + 2);
        EXPECT_EQ(std::vector<std::string>(ending.end() - last.size(), ending.end()), last);
        const std::size_t own = ending.size() - last.size();
        EXPECT_EQ(ending[1], "rect 0 0 360 20 45 45 45");
        EXPECT_LE(own, 3u) << "nothing but the clear, the status bar and the record";
        EXPECT_EQ(textsAt({end}, 288), std::vector<std::string>{"0:01"});
        EXPECT_EQ(standin::rests(), std::vector<double>{3.0});
    }
}

TEST_F(Clock, theRecordBlinksInItsOwnRhythmAtEachSpeed) {
    struct Rhythm {
        int hiddenFirst, shown, hidden;
    };
    const Rhythm rhythms[] = {{10, 11, 9}, {14, 14, 13}, {20, 22, 19}, {25, 27, 24}, {29, 30, 28}};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const Level& level = levels[i];
        const Rhythm& rhythm = rhythms[i];
        SCOPED_TRACE(level.speed);
        std::vector<standin::Frame> frames = playWholeGame(level);
        frames.pop_back(); // the end picture's frame

        std::vector<bool> shown;
        for (const std::string& text : textsAt(frames, 144))
            shown.push_back(!text.empty());
        const auto blinks = runs(shown);
        ASSERT_GT(blinks.size(), 10u);
        EXPECT_EQ(blinks[0], std::make_pair(false, rhythm.hiddenFirst));
        // Every whole run after the first, up to the end of the game, keeps the rhythm.
        for (std::size_t run = 1; run + 1 < blinks.size(); ++run) {
            const int expected = blinks[run].first ? rhythm.shown : rhythm.hidden;
            ASSERT_EQ(blinks[run].second, expected) << "run " << run;
        }
        EXPECT_EQ(textsAt(frames, 144)[rhythm.hiddenFirst], "RECORD  0");
    }
}

// The tick (counted from 1) whose step first takes the head off the field when the snake circles
// for `circled` ticks and then goes on straight; 0 when that does not happen within `ticks`.
static int firstTickOffTheField(int circled, int ticks) {
    // Directions indexing dx, dy: 0 up, 1 right, 2 down, 3 left, the order circle() turns in.
    const int dx[] = {0, 10, 0, -10}, dy[] = {-10, 0, 10, 0};
    int x = 180, y = 190, direction = 3;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick < circled && tick > 0 && tick % 2 == 0)
            direction = (tick / 2 - 1) % 4;
        x += dx[direction];
        y += dy[direction];
        if (x < 0 || x > 350 || y < 20 || y > 390)
            return tick + 1;
    }
    return 0;
}

TEST_F(Clock, onTheLastTickTheClockEndsTheGameBeforeACollisionIsTested) {
    // Circle, then leave the square and run straight into an edge so that the head is beyond it
    // after the tick before the last: a collision would be found on the last tick. Which speeds
    // allow that depends on where the circle leaves the head.
    int games = 0;
    for (const Level& level : levels) {
        const int last = lastTick(level);
        int circled = 0;
        for (int candidate = last - 40; candidate < last && circled == 0; ++candidate)
            if (firstTickOffTheField(candidate, last) == last - 1)
                circled = candidate;
        if (circled == 0)
            continue;
        SCOPED_TRACE(level.speed);
        ++games;
        standin::reset();
        startGameAt(level.speed);
        circle(circled);
        standin::ticks(last - circled);
        runGame();

        const std::vector<standin::Frame> frames = gameFrames();
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(last));
        // The last tick stopped before its clock text, as only the clock's end does: the one
        // clock text is the last frame's, 0:01, drawn again under the end picture.
        std::vector<std::string> clockTexts;
        for (const standin::Call& call : frames.back())
            if (call.name == "al_draw_textf" && call.numbers[0] == 288)
                clockTexts.push_back(call.text);
        EXPECT_EQ(clockTexts, std::vector<std::string>{"0:01"});
        EXPECT_EQ(standin::describe(frames.back()).back(), bitmapAt("Win.png", 0, 140));
    }
    EXPECT_GT(games, 0);
}
