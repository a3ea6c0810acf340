#pragma once
// ENGINE_ASSERT(condition, message): the engine's own invariants (an empty Ref dereferenced, a
// component used before it has an object, the frame loop entered from inside itself). Checked in
// debug and sanitizer builds (ENGINE_ASSERTS, set by the build), where a broken one prints where
// and aborts; compiled out of release builds, where it costs nothing and evaluates nothing.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#if defined(ENGINE_ASSERTS)
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)   \
                 : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
