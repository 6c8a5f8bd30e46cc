/*
 * Replaces the plain and array forms of the global allocation operators, passing them all through
 * one malloc and free pair that steps two atomic counters.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> madeCount{0};
std::atomic<long long> freedCount{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which the check below would take for a lack of memory.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    ++madeCount;
    return memory;
}

void release(void* memory) {
    // Deleting null is legal and frees nothing; counting it would make the number of live
    // allocations too low.
    if (memory == nullptr)
        return;
    ++freedCount;
    std::free(memory);
}
} // namespace

namespace allocations {
long long made() {
    return madeCount;
}
long long freed() {
    return freedCount;
}
} // namespace allocations

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
