#pragma once

#include "Board.h"

namespace marks {

// Draws the mark of `fill` (marks::table) on the cell whose top left corner is (x, y), in whole
// pixels; nothing for a colour without a mark. The cell's fill is the caller's.
void draw(const Color& fill, int x, int y);

} // namespace marks
