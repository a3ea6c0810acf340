/*
 * Recycles coroutine frames and passes control along chains of nested routines. Awaiting a child
 * copies the parent's scheduler identity into it and jumps straight into its frame; a wait hands
 * the innermost handle to the scheduler, and the final suspend jumps back to the awaiting frame.
 * The frame pool takes no lock, so routines must be created and destroyed on one thread.
 */
#include "engine/core/Routine.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Size-classed free lists for coroutine frames: after warm-up, starting a routine allocates nothing.
struct FramePool {
    // Sizes round up to a multiple of this, and the multiple indexes freeLists: 100 bytes give
    // class 2, a 128-byte block.
    static constexpr size_t kClass = 64;
    std::vector<std::vector<void*>> freeLists;
    ~FramePool() {
        for (auto& list : freeLists)
            for (void* p : list) std::free(p);
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    size_t cls = (size + FramePool::kClass - 1) / FramePool::kClass;
    auto& pool = Pool();
    if (cls < pool.freeLists.size() && !pool.freeLists[cls].empty()) {
        void* p = pool.freeLists[cls].back();
        pool.freeLists[cls].pop_back();
        return p;
    }
    void* p = std::malloc(cls * FramePool::kClass);
    if (!p) throw std::bad_alloc();
    return p;
}

// The size matches the one given to operator new, so the block returns to the list it came from.
void Routine::promise_type::operator delete(void* pointer, size_t size) {
    size_t cls = (size + FramePool::kClass - 1) / FramePool::kClass;
    auto& pool = Pool();
    if (cls >= pool.freeLists.size()) pool.freeLists.resize(cls + 1);
    pool.freeLists[cls].push_back(pointer);
}

// Runs while the escaped exception is being handled, so rethrowing recovers its type. Returning
// normally leads to the final suspend, and an awaiting parent continues as if the child had
// finished.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError("[Routines] a routine threw: {}", e.what());
    } catch (...) {
        LogError("[Routines] a routine threw an unknown exception");
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    // With no parent, control returns to whoever called resume.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    auto& up = parent.promise();
    // The child shares the root's slot, so its waits are filed there and one stop ends the whole
    // chain.
    child.scheduler = up.scheduler;
    child.slot = up.slot;
    child.generation = up.generation;
    child.continuation = parent;
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& promise = h.promise();
    if (!promise.scheduler) {
        LogError("[Routines] a routine was awaited without being started on a component");
        return;
    }
    promise.scheduler->Wait(promise.slot, promise.generation, h, *this);
}

namespace detail {
bool CallRoutineHandler(Component& component, Routine routine, NameId name) {
    component.GetWorld().Routines().Start(component, std::move(routine), name);
    return true;
}
}  // namespace detail

}  // namespace engine
