#pragma once

#include <cstddef>

// The drawing sink of tick_bench: definitions of the two library functions the model's tick
// calls that only count, so that what the benchmark measures is the model's own work.
class NullDraw {
  public:
    // Rectangles drawn so far.
    static std::size_t rectangles();
};
