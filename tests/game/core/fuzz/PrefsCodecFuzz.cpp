// libFuzzer entry point for the decoders of stored preferences (see tests/game/core/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>

#include "tests/game/core/fuzz/PrefsCodecFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string error = game::fuzz::CheckPrefsDecoders(data, size);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return 0;
}
