#pragma once

#include <cstddef>

// Counts the objects made with operator new and not yet deleted, across the whole test program.
// The test programs that link LiveAllocations.cpp replace the global operator new and delete.
namespace liveAllocations {

// Objects allocated with new and not yet deleted.
long count();

} // namespace liveAllocations
