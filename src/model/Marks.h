#pragma once

#include "Board.h"

namespace marks {

// Draws the mark of `fill` (marks::table) on the cell whose top left corner is (x, y), in whole
// pixels; nothing for a colour without a mark. The cell's fill is the caller's.
void draw(const Color& fill, int x, int y);

// The body's marks, gathered during the body's walk and drawn together in one call of the library
// (a triangle list), so that a marked body costs one drawing call more than a plain one, however
// long it is. They are drawn over all the fills: the only cell two segments share is that of two
// neighbours in the walk (on the tick the snake grows), and there the later one's mark replaces
// the earlier one's, as its fill does.
void gather(const Color& fill, int x, int y);
// Draws what was gathered, and starts again empty.
void drawGathered();

} // namespace marks
