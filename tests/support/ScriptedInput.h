#pragma once

// Scripted play for the recording stand-in: where to click on the start screen and how to steer a
// game, written as events for al_wait_for_event to serve.

#include <functional>

// Where to click on the start screen.
namespace click {
// The middle of the speed button for `speed`.
void speed(int speed);
void start();
void help();
} // namespace click

// Clicks the speed button (unless 10) and the start button.
void startGameAt(int speed);

// Scripts `count` ticks that steer the snake round a square of `side` cells, starting from a
// game's start cell going left: each leg of the square begins with its arrow key, left, up, right,
// down in turn. The default keeps the head within (160..190, 170..200), off every wall and off the
// default food at (50, 70).
void circle(int count, int side = 2);
// The same, going on from `step` ticks along the square and counting it on; `beforeTick` scripts
// whatever else comes just before each tick, after the leg's key.
void circle(int count, int side, int& step, const std::function<void()>& beforeTick);
// The arrow key of the leg that tick `step` of a square of `side` cells lies on.
int circleKey(int step, int side);
