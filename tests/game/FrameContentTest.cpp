// Telling two game frames apart from what each drew: the boxes that may differ cover every
// changed cell, thing and look, and nothing when the frames show the same.

#include "FrameContent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Node cellAt(int x, int y, int red, int green, int blue) {
    Node node;
    node.setX1(x);
    node.setY1(y);
    node.setX2(x + 10);
    node.setY2(y + 10);
    node.setColor(red, green, blue);
    return node;
}

// A frame of `segments` red cells along row y = 100 from x = 0, every other one blue.
FrameContent bodyOf(int segments) {
    FrameContent frame;
    frame.clear();
    for (int i = 0; i < segments; ++i)
        frame.paint(cellAt(10 * i, 100, 255, 0, i % 2 ? 255 : 0));
    return frame;
}

std::vector<GameBox> changes(const FrameContent& before, const FrameContent& after) {
    std::vector<GameBox> boxes;
    after.changesSince(before, boxes);
    return boxes;
}

} // namespace

TEST(FrameContent, theSameFrameChangesNothingAndAChangedCellIsItsBox) {
    EXPECT_TRUE(changes(bodyOf(5), bodyOf(5)).empty());
    FrameContent moved = bodyOf(5);
    moved.paint(cellAt(200, 300, 0, 255, 0));
    EXPECT_EQ(changes(bodyOf(5), moved), (std::vector<GameBox>{{200, 300, 210, 310}}));
}

TEST(FrameContent, segmentsClearedByWhiteFoodAreEachCovered) {
    // Every blue segment of a ten-segment body cleared, the rest closing up behind the head: as
    // drawn, the body's cells from the second on change.
    FrameContent cleared;
    cleared.clear();
    for (int i = 0; i < 5; ++i)
        cleared.paint(cellAt(10 * i, 100, 255, 0, 0));
    const std::vector<GameBox> boxes = changes(bodyOf(10), cleared);
    EXPECT_EQ(boxes,
              (std::vector<GameBox>{{10, 100, 20, 110}, {30, 100, 40, 110}, {50, 100, 100, 110}}));
}

TEST(FrameContent, aNewLookRedrawsEveryCellAndTooManyThingsTheWholeGame) {
    FrameContent marked = bodyOf(3);
    marked.setCellLook(1);
    const std::vector<GameBox> rows = changes(bodyOf(3), marked);
    ASSERT_EQ(rows.size(), 38u) << "a row of cells each";
    EXPECT_EQ(rows.front(), (GameBox{0, 20, 360, 30}));

    FrameContent crowded = bodyOf(3);
    for (int i = 0; i < 17; ++i)
        crowded.add({i, 0, i + 1, 20}, "x");
    EXPECT_EQ(changes(bodyOf(3), crowded), (std::vector<GameBox>{{0, 0, 360, 400}}));
}

TEST(FrameContent, aTextOrAHeadBeyondTheFieldIsAThingOfItsOwn) {
    FrameContent before = bodyOf(1);
    before.add({9, 0, 80, 20}, "SCORE  1");
    FrameContent after = bodyOf(1);
    after.add({9, 0, 80, 20}, "SCORE  2");
    after.paint(cellAt(50, 10, 73, 163, 14)); // the head one cell above the field
    EXPECT_EQ(changes(before, after),
              (std::vector<GameBox>{{9, 0, 80, 20}, {9, 0, 80, 20}, {50, 10, 60, 20}}));
}
