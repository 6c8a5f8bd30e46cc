// Drawing a screen again when the window is uncovered: each screen comes back as it was shown,
// and nothing about the game changes: the same ticks, frames, timer calls and record file follow
// as when the window was never covered.

#include "GameFixture.h"
#include "StandinDisplay.h"

#include <algorithm>
#include <functional>

using standin::describe;

namespace {

class Redraw : public GameFixture {};

// A game at speed 15 that grows a body (the food lies on the snake's square), pauses before its
// first tick and again once the record shows, then a restart and a second game quit with Escape.
// `uncover` is called wherever the window could be uncovered.
void scriptGames(const std::function<void()>& uncover) {
    standin::setRandom({17, 17, 0});
    uncover(); // the first start screen
    click::speed(15);
    uncover(); // with its stars
    click::start();
    uncover(); // no tick yet: the start screen still shows
    standin::keyDown(ALLEGRO_KEY_SPACE);
    uncover(); // paused before the first frame
    standin::keyDown(ALLEGRO_KEY_LEFT);
    uncover(); // resumed: the pause picture stays until the first frame
    const int turns[] = {ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT};
    for (int tick = 0; tick < 24; ++tick) {
        if (tick == 3 || tick == 21)
            uncover(); // running
        if (tick == 16) {
            standin::keyDown(ALLEGRO_KEY_SPACE);
            uncover(); // paused with the record showing
            uncover();
        }
        // Round a square of two cells a side, as circle() steers.
        if (tick > 0 && tick % 2 == 0)
            standin::keyDown(turns[(tick / 2 - 1) % 4]);
        if (tick == 16)
            uncover(); // resumed by the turn
        standin::ticks(1);
    }
    standin::keyDown(ALLEGRO_KEY_R);
    uncover(); // the restart screen
    click::start();
    standin::ticks(2);
    uncover();
    standin::keyDown(ALLEGRO_KEY_ESCAPE);
}

bool isWait(const std::string& line) {
    return line.rfind("wait ", 0) == 0;
}

bool isDrawing(const std::string& line) {
    for (const char* kind : {"clear ", "rect ", "bitmap ", "text "})
        if (line.rfind(kind, 0) == 0)
            return true;
    return false;
}

// A screen from its last call that covers the whole window: what was under it is gone.
std::vector<std::string> visible(const std::vector<std::string>& drawn) {
    auto from = drawn.end();
    while (from != drawn.begin()) {
        --from;
        if (from->rfind("clear ", 0) == 0 || *from == bitmapAt("start.png", 0, 0))
            break;
    }
    return {from, drawn.end()};
}

// Walks the log, keeping what the window shows: a frame that covers the window replaces it, one
// that does not (the pause picture) goes over it.
class ShownScreen {
  public:
    void add(const std::string& line) {
        if (isDrawing(line))
            building.push_back(line);
        if (line != "flip")
            return;
        const std::vector<std::string> frame = visible(building);
        if (frame.size() == building.size() && !isCovering(frame))
            shown.insert(shown.end(), frame.begin(), frame.end());
        else
            shown = frame;
        building.clear();
    }
    const std::vector<std::string>& screen() const { return shown; }

  private:
    static bool isCovering(const std::vector<std::string>& frame) {
        return !frame.empty() &&
               (frame[0].rfind("clear ", 0) == 0 || frame[0] == bitmapAt("start.png", 0, 0));
    }
    std::vector<std::string> building;
    std::vector<std::string> shown;
};

struct Uncovered {
    std::vector<std::string> rest; // the log without the exposes and what they did
    std::vector<std::vector<std::string>> shownBefore, redrawn;
};

// Takes each expose and everything done for it (up to the next wait) out of the log, and notes
// what the window showed when it came and what the game drew for it.
Uncovered splitExposes(const std::vector<std::string>& log) {
    Uncovered split;
    ShownScreen window;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != "wait expose") {
            split.rest.push_back(log[i]);
            window.add(log[i]);
            continue;
        }
        split.shownBefore.push_back(window.screen());
        std::vector<std::string> drawn;
        for (++i; i < log.size() && !isWait(log[i]); ++i) {
            if (isDrawing(log[i]))
                drawn.push_back(log[i]);
            window.add(log[i]);
            if (log[i] == "flip")
                split.redrawn.push_back(visible(drawn));
        }
        --i;
    }
    return split;
}

} // namespace

TEST_F(Redraw, anUncoveredScreenComesBackAsShownAndTheGameGoesOnAsIfNeverCovered) {
    writeRecordFile({7, 0, 0, 0});
    scriptGames([] {});
    runProgram();
    const std::vector<std::string> neverCovered = describe(standin::calls());
    const std::vector<unsigned char> recordNeverCovered = recordFileBytes();

    standin::reset();
    writeRecordFile({7, 0, 0, 0});
    int exposes = 0;
    scriptGames([&] {
        standin::expose();
        ++exposes;
    });
    runProgram();
    const Uncovered split = splitExposes(describe(standin::calls()));

    EXPECT_EQ(split.rest, neverCovered);
    EXPECT_EQ(recordFileBytes(), recordNeverCovered);
    ASSERT_EQ(split.redrawn.size(), static_cast<std::size_t>(exposes))
        << "each expose draws its screen once";
    for (std::size_t i = 0; i < split.redrawn.size(); ++i) {
        SCOPED_TRACE("expose " + std::to_string(i + 1));
        EXPECT_EQ(split.redrawn[i], split.shownBefore[i]);
    }

    // The cases the script means to reach are reached: a body, the record, the pause picture.
    const auto holds = [&](std::size_t expose, const std::string& line) {
        const std::vector<std::string>& drawn = split.redrawn.at(expose);
        return std::find(drawn.begin(), drawn.end(), line) != drawn.end();
    };
    EXPECT_TRUE(holds(1, bitmapAt("star.png", 205, 184)));
    EXPECT_TRUE(holds(2, bitmapAt("start.png", 0, 0)));
    EXPECT_EQ(split.redrawn[3],
              (std::vector<std::string>{"clear 0 0 0", bitmapAt("pause.png", 0, 0)}));
    EXPECT_EQ(split.redrawn[4], split.redrawn[3]);
    EXPECT_TRUE(holds(6, "text 144 4 RECORD  7"));
    EXPECT_TRUE(holds(6, bitmapAt("pause.png", 0, 0)));
    EXPECT_TRUE(holds(8, bitmapAt("pause.png", 0, 0))) << "resumed, before the next tick";
    int segments = 0;
    for (const std::string& line : split.redrawn[9])
        segments += line.rfind("rect ", 0) == 0 && line.find(" 255 255 0") != std::string::npos;
    EXPECT_GE(segments, 3) << "the body, the food and the swatch, all yellow";
}

TEST_F(Redraw, theEndWaitsDrawTheirScreenAgainAtOnceAndStillWaitTheirTime) {
    struct Case {
        const char* name;
        std::function<void()> end;     // from the game's start to its end
        std::function<void()> uncover; // during the wait that follows
        const char* told;              // how the wait is told of it
        std::string rest;              // what is left of the wait once drawn again
        const char* picture;           // over the last frame, or nothing
    };
    const auto collide = [] { standin::ticks(20); };
    const auto escape = [] {
        standin::ticks(3);
        standin::keyDown(ALLEGRO_KEY_ESCAPE);
    };
    const Case cases[] = {
        {"a collision, uncovered", collide, [] { standin::expose(); }, "rest: expose", "rest 3",
         "Win.png"},
        {"Escape", escape, [] { standin::expose(); }, "rest: expose", "rest 1", "Lose.png"},
        {"the close button",
         [] {
             standin::ticks(3);
             standin::closeWindow();
         },
         [] { standin::expose(); }, "rest: expose", "rest 1", nullptr},
        // Last: the next start would open at the size the window ended at.
        {"a collision, resized", collide, [] { standin::resize(720, 800); }, "rest: resize 720x800",
         "rest 3", "Win.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        startGameAt(10);
        c.end();
        c.uncover();
        runProgram();

        const std::vector<std::string> log = describe(standin::calls());
        const auto told = std::find(log.begin(), log.end(), c.told);
        ASSERT_NE(told, log.end());
        ShownScreen window;
        for (auto line = log.begin(); line != told; ++line)
            window.add(*line);
        std::vector<std::string> drawn;
        auto line = told + 1;
        for (; line != log.end() && *line != "flip"; ++line)
            if (isDrawing(*line))
                drawn.push_back(*line);
        ASSERT_NE(line, log.end()) << "drawn again and shown";
        EXPECT_EQ(visible(drawn), window.screen());
        EXPECT_EQ(visible(drawn).front(), "clear 54 54 54") << "the board, not what was left";
        if (c.picture) {
            EXPECT_EQ(drawn.back(), bitmapAt(c.picture, 0, 140));
        }
        EXPECT_EQ(*(line + 1), c.rest) << "the wait goes on for all of its time";
        EXPECT_EQ(standin::rests().size(), 1u);
    }
}
