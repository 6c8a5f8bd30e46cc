#pragma once

// Counts the program's heap allocations: a test or benchmark program that links the
// allocation_counter objects replaces the global operator new and delete, so that it can tell
// what an operation allocated and freed. The C library's malloc, which Allegro itself uses, is
// not counted.
namespace allocations {

// Allocations made so far.
long long made();
// Allocations freed so far.
long long freed();
// Allocations not yet freed.
inline long long live() {
    return made() - freed();
}

// Calls `hook` on every allocation from now on (null: none). The hook must not allocate; it
// serves as a probe that runs deep inside whatever code allocates, such as a recorded call.
void setHook(void (*hook)());

} // namespace allocations
