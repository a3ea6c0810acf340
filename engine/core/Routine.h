#pragma once
// Resumable routines (C++20 coroutines) owned by the component that starts them.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           model->SetActive(false);
//           co_await engine::WaitSeconds(0.1f);
//           model->SetActive(true);
//           co_await engine::NextFrame();
//       }
//   }
//   StartRoutine(Blink(), "Blink");
//
// The first step runs inside StartRoutine. A routine ends when it returns, when it is stopped by
// name or with StopAllRoutines, or when its object is deactivated or destroyed; it never resumes on
// reactivation. Disabling the component does not stop it. A routine may `co_await` another Routine,
// which then runs to its end as part of the first.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Condition };

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from a pool, so steady play starts routines without heap traffic.
        static void* operator new(size_t size);
        static void operator delete(void* pointer, size_t size);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

// Awaitables. Seconds of game time follow the time scale; a wait of 0 or less still resumes on a
// later frame, never in the frame it began.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
inline WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
inline WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
// Resumes after the next physics simulation step (one that is under way counts).
inline WaitAwaiter NextPhysicsStep() {
    return {WaitKind::PhysicsStep};
}
// Checked once a frame after the frame updates; resumes in the first frame it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}

}  // namespace engine
