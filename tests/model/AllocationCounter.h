#pragma once

// Counts the program's heap allocations: the test binaries replace the global operator new and
// delete so that a test can tell what an operation allocated and freed.
namespace allocations {

// Allocations made so far.
long long made();
// Allocations freed so far.
long long freed();
// Allocations not yet freed.
inline long long live() {
    return made() - freed();
}

} // namespace allocations
