/*
 * Replaces the global operator new and delete with versions built on malloc and free that keep two
 * running totals. The new forms here end in allocate and the delete forms in release, so array,
 * sized and nothrow calls are counted alike. The totals are atomic, so allocations on several
 * threads are not lost from the count.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> madeCount{0};
std::atomic<long long> freedCount{0};
void (*probe)() = nullptr;
bool probing = false;

void* allocate(std::size_t size) {
    // malloc(0) may return null, which the check below would take for exhausted memory, so an
    // empty request asks for one byte.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    ++madeCount;
    // An allocation made inside the hook is counted but does not call the hook again, which would
    // recurse without end.
    if (probe && !probing) {
        probing = true;
        probe();
        probing = false;
    }
    return memory;
}

void release(void* memory) {
    // Deleting null is legal and frees nothing; counting it would make live() too low.
    if (memory == nullptr)
        return;
    ++freedCount;
    std::free(memory);
}
} // namespace

long long allocations::made() {
    return madeCount.load();
}

long long allocations::freed() {
    return freedCount.load();
}

void allocations::setHook(void (*hook)()) {
    probe = hook;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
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
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
