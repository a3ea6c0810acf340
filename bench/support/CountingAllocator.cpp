#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

// Every operator new goes to malloc, which is where the counting happens. The replaced operators
// pair new with free on purpose; GCC sees through them once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}

void* operator new(size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return ::operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace bench {

size_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench
