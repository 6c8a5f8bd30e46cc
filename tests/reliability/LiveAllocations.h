#pragma once

#include <cstddef>

// Counts the objects made with operator new and not yet deleted, across the whole test program.
// The test programs that link LiveAllocations.cpp replace the global operator new and delete.
namespace liveAllocations {

// Objects allocated with new and not yet deleted.
long count();

// Calls `hook` on every allocation from now on (null: none). The hook must not allocate; it
// serves as a probe that runs deep inside whatever code allocates, such as a recorded call.
void setHook(void (*hook)());

} // namespace liveAllocations
