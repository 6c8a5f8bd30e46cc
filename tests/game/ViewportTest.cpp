// Where the game sits in windows of every size: the whole scale, the centring, the borders, and
// which window pixels belong to which game pixel.

#include "Viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const WindowBox& box) {
    return std::to_string(box.left) + " " + std::to_string(box.top) + " " +
           std::to_string(box.right) + " " + std::to_string(box.bottom);
}

} // namespace

TEST(Viewport, theLargestWholeScaleThatFitsIsCentredInTheWindow) {
    struct Case {
        int width, height, scale, offsetX, offsetY;
        bool plain, borders;
    };
    // The board is 360 by 400, and the scale is the smaller of the two whole quotients: 3840x2160
    // allows 10 across but 5 down, so the picture is 1800x2000 with offsets 2040 / 2 and 160 / 2.
    // An odd remainder rounds down, as 359 / 2 gives 179. Being plain needs the exact board size,
    // while borders are absent whenever the picture fills the window, as at 720x800.
    const Case cases[] = {
        {360, 400, 1, 0, 0, true, false},     {361, 400, 1, 0, 0, false, true},
        {719, 799, 1, 179, 199, false, true}, {720, 800, 2, 0, 0, false, false},
        {720, 1200, 2, 0, 200, false, true},  {1000, 1000, 2, 140, 100, false, true},
        {1080, 1200, 3, 0, 0, false, false},  {3840, 2160, 5, 1020, 80, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Viewport view;
        view.fit(c.width, c.height);
        EXPECT_EQ(view.scale(), c.scale);
        EXPECT_EQ(view.offsetX(), c.offsetX);
        EXPECT_EQ(view.offsetY(), c.offsetY);
        EXPECT_EQ(view.isPlain(), c.plain);
        EXPECT_EQ(view.hasBorders(), c.borders);
    }
    EXPECT_TRUE(Viewport().isPlain()) << "before any fit: the game's own size";
}

TEST(Viewport, theBordersFillTheWindowAroundTheGame) {
    Viewport view;
    view.fit(1000, 1000);
    // The order is left, right, top, bottom. The side boxes take the full height and the other two
    // just the width between them, so no pixel lies in two boxes. Right and bottom edges are
    // exclusive: 860 is 140 + 720.
    const std::array<WindowBox, 4> borders = view.borders();
    EXPECT_EQ(text(borders[0]), "0 0 140 1000");
    EXPECT_EQ(text(borders[1]), "860 0 1000 1000");
    EXPECT_EQ(text(borders[2]), "140 0 860 100");
    EXPECT_EQ(text(borders[3]), "140 900 860 1000");

    view.fit(720, 800);
    for (const WindowBox& border : view.borders())
        EXPECT_TRUE(border.isEmpty()) << text(border);
}

TEST(Viewport, eachWindowPixelBelongsToOneGamePixelAndTheBorderToNone) {
    Viewport view;
    view.fit(1000, 1000); // scale 2 at (140, 100)
    struct Case {
        int x, y;
        bool inside;
        int gameX, gameY;
    };
    // At scale 2 a game pixel covers two window pixels each way: (859 - 140) / 2 gives 359. The
    // points just left of and above the picture matter because integer division rounds towards
    // zero: (139 - 140) / 2 is 0, which would pass for column 0 if the border were not ruled out
    // first.
    const Case cases[] = {
        {140, 100, true, 0, 0},     {141, 101, true, 0, 0},     {142, 100, true, 1, 0},
        {859, 899, true, 359, 399}, {858, 898, true, 359, 399}, {139, 500, false, 0, 0},
        {500, 99, false, 0, 0},     {860, 500, false, 0, 0},    {500, 900, false, 0, 0},
        {0, 0, false, 0, 0},        {999, 999, false, 0, 0},    {138, 99, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const std::optional<GamePoint> at = view.toGame(c.x, c.y);
        ASSERT_EQ(at.has_value(), c.inside);
        if (at) {
            EXPECT_EQ(at->x, c.gameX);
            EXPECT_EQ(at->y, c.gameY);
        }
    }
    view.fit(board::width, board::height);
    EXPECT_EQ(view.toGame(359, 399)->x, 359);
    EXPECT_FALSE(view.toGame(360, 0));
    EXPECT_FALSE(view.toGame(-1, 0));
}

TEST(Viewport, aWindowSmallerThanTheGameShowsItWholeShrunkAndCentredAndClicksMapBack) {
    struct Case {
        int width, height;
        double scale;
        int shownWidth, shownHeight, offsetX, offsetY;
    };
    // Below the board's size the scale is the smaller exact ratio: 100x100 gives min(100 / 360,
    // 100 / 400) = 0.25, hence a 90x100 picture with 5 spare columns on each side. In the last
    // case 400 * 359 / 360 is about 398.9 and rounds to 399; the one spare row halves to offset 0
    // and so lies below the picture.
    const Case cases[] = {
        {100, 100, 0.25, 90, 100, 5, 0},   // weston's XWayland allowed this
        {300, 300, 0.75, 270, 300, 15, 0}, // smaller both ways
        {180, 800, 0.5, 180, 200, 0, 300}, // narrower only: shrunk all the same
        {359, 400, 359.0 / 360, 359, 399, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Viewport view;
        view.fit(c.width, c.height);
        EXPECT_DOUBLE_EQ(view.scale(), c.scale);
        EXPECT_EQ(view.shownWidth(), c.shownWidth);
        EXPECT_EQ(view.shownHeight(), c.shownHeight);
        EXPECT_EQ(view.offsetX(), c.offsetX);
        EXPECT_EQ(view.offsetY(), c.offsetY);
        EXPECT_FALSE(view.isPlain());
        // The shown picture's corners are the game's; just outside them is the border.
        const int right = c.offsetX + c.shownWidth - 1, bottom = c.offsetY + c.shownHeight - 1;
        // Reading through an empty optional is undefined, so the test must stop here if the corner
        // maps to nothing.
        ASSERT_TRUE(view.toGame(c.offsetX, c.offsetY));
        EXPECT_EQ(view.toGame(c.offsetX, c.offsetY)->x, 0);
        EXPECT_EQ(view.toGame(c.offsetX, c.offsetY)->y, 0);
        ASSERT_TRUE(view.toGame(right, bottom));
        // At scale 0.25 one window pixel stands for four game pixels, so the last one may map a
        // few short of column 359.
        EXPECT_GE(view.toGame(right, bottom)->x, board::width - 1 - 4);
        EXPECT_LE(view.toGame(right, bottom)->x, board::width - 1);
        EXPECT_GE(view.toGame(right, bottom)->y, board::height - 1 - 4);
        EXPECT_LE(view.toGame(right, bottom)->y, board::height - 1);
        EXPECT_FALSE(view.toGame(right + 1, bottom));
        EXPECT_FALSE(view.toGame(right, bottom + 1));
        EXPECT_EQ(view.hasBorders(), c.shownWidth != c.width || c.shownHeight != c.height);
    }
    // The middle of the start button, at a quarter of its size, still lands on it.
    Viewport view;
    view.fit(100, 100);
    // Integer division gives column 5 + 59 and row 63. At a quarter scale these cover game columns
    // 236 to 239 and rows 252 to 255, which the bounds below allow.
    const std::optional<GamePoint> start = view.toGame(5 + 238 / 4, 253 / 4);
    ASSERT_TRUE(start);
    EXPECT_GE(start->x, 236);
    EXPECT_LE(start->x, 240);
    EXPECT_GE(start->y, 252);
    EXPECT_LE(start->y, 256);
}
