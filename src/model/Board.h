#pragma once

// The board's numbers, the directions, the fixed colours and the five levels. Each is written
// here once and read everywhere else by name.

// A colour as three channels 0..255.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A rectangle in window pixels whose border belongs to it, as a click region does.
struct Region {
    int left, top, right, bottom;

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

namespace board {

constexpr int cell = 10;    // a cell's side in pixels; the snake steps one cell a tick
constexpr int columns = 36; // cells across the playing field
constexpr int rows = 38;    // cells down the playing field

// The window: the status bar across the top, the playing field below it.
constexpr int width = columns * cell;
constexpr int statusBarHeight = 20;
constexpr int height = statusBarHeight + rows * cell;

// The playing field's edges: a cell's x1 runs from fieldLeft to fieldRight - cell.
constexpr int fieldLeft = 0;
constexpr int fieldTop = statusBarHeight;
constexpr int fieldRight = width;
constexpr int fieldBottom = height;

// Where a game starts: the head's top-left corner, a cell near the middle of the field.
constexpr int startX = 180;
constexpr int startY = 190;

} // namespace board

// The four directions, with the numbers a game's direction has always been kept as.
namespace direction {

constexpr int up = 0;
constexpr int down = 1;
constexpr int left = 2;
constexpr int right = 3;

// The direction straight back from `d`.
constexpr int opposite(int d) {
    switch (d) {
    case up:
        return down;
    case down:
        return up;
    case left:
        return right;
    default:
        return left;
    }
}

} // namespace direction

namespace colors {

constexpr Color head{73, 163, 14};
constexpr Color field{54, 54, 54};
constexpr Color statusBar{45, 45, 45};
constexpr Color text{255, 255, 255};
constexpr Color white{255, 255, 255}; // the food that clears the target colour
constexpr Color black{0, 0, 0};

} // namespace colors

// A colour's mark: a shape drawn in whole pixels over every body segment, food and target swatch
// of that colour when the player turns the marks on, so that each colour decision can be made by
// shape alone. Each mark keeps two pixels clear of the cell's edges (the star, which only food
// carries, one), so that the marks of touching segments never join. The head has none.
struct Mark {
    Color fill;                      // the colour it marks
    Color ink;                       // at least 3:1 against the fill, also to colour-blind eyes
    const char* shape;               // its name, for the help page
    const char* pixels[board::cell]; // the cell's rows, top first: '#' in ink, '.' left in the fill
};

namespace marks {

// The one table of marks: the board, the swatch, the start screen's legend and the help page's
// generator (tools/marks.py reads this block) all take their marks from it. Black ink but on
// blue, where black would be under 3:1.
// clang-format off
inline constexpr Mark table[] = {
    {{255, 0, 0}, colors::black, "plus",
     {"..........",
      "..........",
      "....##....",
      "....##....",
      "..######..",
      "..######..",
      "....##....",
      "....##....",
      "..........",
      ".........."}},
    {{0, 255, 0}, colors::black, "triangle",
     {"..........",
      "..........",
      "....##....",
      "....##....",
      "...####...",
      "...####...",
      "..######..",
      "..######..",
      "..........",
      ".........."}},
    {{0, 0, 255}, colors::white, "bar",
     {"..........",
      "..........",
      "..........",
      "..........",
      "..######..",
      "..######..",
      "..........",
      "..........",
      "..........",
      ".........."}},
    {{255, 255, 0}, colors::black, "ring",
     {"..........",
      "..........",
      "..######..",
      "..#....#..",
      "..#....#..",
      "..#....#..",
      "..#....#..",
      "..######..",
      "..........",
      ".........."}},
    {{255, 0, 255}, colors::black, "slash",
     {"..........",
      "..........",
      ".......#..",
      "......##..",
      ".....##...",
      "....##....",
      "...##.....",
      "..##......",
      "..........",
      ".........."}},
    {{0, 255, 255}, colors::black, "two dots",
     {"..........",
      "..........",
      "..##......",
      "..##......",
      "..........",
      "..........",
      "......##..",
      "......##..",
      "..........",
      ".........."}},
    {{255, 255, 255}, colors::black, "star",
     {"..........",
      "....#.....",
      "...###....",
      ".#######..",
      "..#####...",
      "...###....",
      "..##.##...",
      ".##...##..",
      "..........",
      ".........."}},
};
// clang-format on

// The mark of `fill`, or null for a colour without one (the head, the board).
constexpr const Mark* markFor(const Color& fill) {
    for (const Mark& mark : table)
        if (mark.fill.red == fill.red && mark.fill.green == fill.green &&
            mark.fill.blue == fill.blue)
            return &mark;
    return nullptr;
}

} // namespace marks

namespace board {

// One of the five speeds a game can be played at.
struct Level {
    int speed;       // timer ticks per second
    float increment; // added to the clock's and the blink's accumulators on every tick
    int points;      // for one food
    Region button;   // its button on the start screen
};

// The five levels, slowest first. Single precision for the increments on purpose: the cadence of
// the clock and of the blinking record depends on how 0.1f and its kin add up.
constexpr Level levels[] = {
    {10, 0.1f, 1, {170, 184, 200, 214}},   {15, 0.075f, 2, {205, 184, 235, 214}},
    {20, 0.05f, 3, {240, 184, 270, 214}},  {25, 0.04f, 4, {275, 184, 305, 214}},
    {30, 0.035f, 5, {310, 184, 340, 214}},
};

// The level played at `speed`, or null for a speed the start screen does not offer.
constexpr const Level* levelFor(int speed) {
    for (const Level& level : levels)
        if (level.speed == speed)
            return &level;
    return nullptr;
}

} // namespace board
