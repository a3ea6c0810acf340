#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

// Straight to stderr: the logger's sinks may be what is broken.
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
