// libFuzzer: what comes back from outside — the consent service's answer, a score message, a
// stored review date — handled without a crash whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/platform/RoundTripTime.h"
#include "game/services/Gdpr.h"
#include "game/services/ScoreMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    static engine::PreferencesStore store{std::string(engine::PreferencesStore::kMemoryOnly)};
    game::SetPlayerPrefs(&store);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    store.DeleteAll();
    game::Gdpr::CompleteWebCheck(true, text);
    game::Gdpr::CompleteWebCheck(false, text);
    std::string error;
    (void)game::ParseScoreMessage(text, '|', error);
    (void)game::platform::ParseRoundTripTime(text);
    (void)game::EscapeForLog(text, 1024);
    return 0;
}
