#pragma once

#include <cstddef>

// Counts calls of the global operator new. A benchmark binary that compiles
// AllocationCounter.cpp replaces the global operator new with a counting one; the C library's
// malloc, which Allegro itself uses, is not counted.
class AllocationCounter {
  public:
    // Allocations made so far by the whole program.
    static std::size_t count();
};
