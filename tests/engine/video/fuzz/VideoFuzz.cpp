// libFuzzer entry point for the video decoder (see tests/engine/video/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>

#include "tests/engine/video/fuzz/VideoFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string error = engine::fuzz::CheckVideo(data, size);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return 0;
}
