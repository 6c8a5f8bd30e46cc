#pragma once

// What the tests expect of the game's window, written down here once for every test program (the
// stand-in's tests, the real-window tests, the probe): its size, its fixed colours and where the
// start screen's buttons are. The tests keep their own copy on purpose, so that a change to the
// game's numbers shows as a failed test instead of moving the expectation along with it.

#include "Rgb.h"

namespace screen {

constexpr int width = 360;
constexpr int height = 400;

constexpr Rgb fieldColour{54, 54, 54}; // the frame's clear colour
constexpr Rgb barColour{45, 45, 45};   // the status bar
constexpr Rgb headColour{73, 163, 14}; // the snake's head

// A click region of the start screen; its border belongs to it.
struct Area {
    int left, right, top, bottom;

    constexpr bool contains(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    constexpr int middleX() const { return (left + right) / 2; }
    constexpr int middleY() const { return (top + bottom) / 2; }
};

struct SpeedButton {
    int speed;
    Area area; // a star is drawn at its (left, top) when the chosen speed is at least its own
};

// The five speed buttons, slowest first.
constexpr SpeedButton speedButtons[] = {
    {10, {170, 200, 184, 214}}, {15, {205, 235, 184, 214}}, {20, {240, 270, 184, 214}},
    {25, {275, 305, 184, 214}}, {30, {310, 340, 184, 214}},
};
constexpr Area startButton{177, 300, 233, 273};
constexpr Area helpHotspot{333, 350, 9, 26};
constexpr Area marksSwitch{9, 26, 9, 26}; // the colour marks' switch, across from the help

// The speed button for `speed`, which must be one of the five.
constexpr const SpeedButton& buttonFor(int speed) {
    return speedButtons[(speed - 10) / 5];
}

} // namespace screen
