// libFuzzer: the consent popup's translation reader and the language choice over any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/CsvReader.h"
#include "game/services/LocalizationSettings.h"

// Parses the input as a translation table, then loads it into one long-lived settings component
// and looks up a title under plain, regional, underscored and empty language codes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)game::ParseCsv(text);
    // Kept from input to input, so each table is loaded over whatever the last one left.
    static engine::World world;
    static auto* settings = world.CreateObject("Fuzz")->AddComponent<game::LocalizationSettings>();
    settings->LoadCsv(text);
    for (const char* code : {"en", "pt-BR", "zh_Hant_TW", ""}) {
        settings->SetLanguage(code);
        (void)settings->Get("gdpr_title");
    }
    return 0;
}
