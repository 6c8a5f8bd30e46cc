#pragma once

#include "Snake.h"

#include <array>

// A closed path through every cell of the 36 x 38 field: along the top row to the right, then
// back and forth over columns 1..35 row by row, and up column 0 to the start. A snake laid
// along it and steered by it never collides, whatever its length up to the whole field.
class FieldTour {
  public:
    static constexpr int columns = 36;
    static constexpr int rows = 38;
    static constexpr int cells = columns * rows;

    FieldTour();

    // Gives `snake` a body of `length` segments (up to `cells`) behind the head along the tour,
    // in the six target colours in turn, and puts the food off the field so that it is never
    // eaten.
    void lay(Snake& snake, int length) const;
    // The direction (0 up, 1 down, 2 left, 3 right) from the head's cell to the next on the tour.
    int directionFrom(const Node& head) const;

  private:
    std::array<int, cells> path{};      // cell indices (row * columns + column) in tour order
    std::array<int, cells> direction{}; // by cell index: the step to the next cell of the tour

    static void placeOn(Node& node, int cell);
};
