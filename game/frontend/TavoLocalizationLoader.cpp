/*
 * Chooses a language index, reads its text table from the content folder into the global table and
 * sets its font name, with language 0 as the fallback. All entry points go through Load, whose
 * result says whether the requested language itself was loaded and so whether the index may be
 * stored. On creation the texts are loaded before the title loader is messaged, so they are in
 * place when it goes on.
 */
#include "game/frontend/TavoLocalizationLoader.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AssetName.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/Languages.h"
#include "game/frontend/TextTable.h"
#include "game/platform/PlatformServices.h"

namespace game {

namespace {
constexpr const char* kLanguageKey = "languageIndex";
}

void TavoLocalizationLoader::Describe(engine::TypeBuilder<TavoLocalizationLoader>& t) {
    using T = TavoLocalizationLoader;
    t.Field("localizedTextFiles", &T::localizedTextFiles);
    t.Field("fontAssets", &T::fontAssets);
    t.Field("test", &T::test);
    t.Field("testIndex", &T::testIndex);
    t.Message("LoadLocalizationFile", &T::LoadLocalizationFile);
    t.Message("SetLanguageAutomatically", &T::SetLanguageAutomatically);
}

void TavoLocalizationLoader::OnCreate() {
    // A test index that loads is stored like a detected one, so it stays the player's language
    // after the flag is turned off.
    if (test) {
        SetLanguageAutomatically(testIndex);
    } else if (PlayerPrefs().HasKey(kLanguageKey)) {
        LoadLocalizationFile(PlayerPrefs().GetInt(kLanguageKey));
    } else {
        SetLanguageAutomatically(SystemLanguage());
    }
    // Sent even when no table could be read, so the boot goes on without texts.
    engine::SendMessage(GetWorld().Find("TitleSceneLoader"), "EnsureObbPermissionAndLoadTitleScene", {},
                        engine::Receiver::Required);
}

void TavoLocalizationLoader::LoadPlayersLanguage() {
    Load(PlayerPrefs().HasKey(kLanguageKey) ? PlayerPrefs().GetInt(kLanguageKey) : SystemLanguage());
}

int TavoLocalizationLoader::SystemLanguage() {
    const std::string locale = platform::Platform().System().Locale();
    const int index = LanguageIndexForLocale(locale);
    engine::LogInfo("System language '{}' speaks language {}", locale, index);
    return index;
}

void TavoLocalizationLoader::SetLanguageAutomatically(int languageIndex) {
    // A language that fell back to the first one is not stored: the player never chose English.
    if (Load(languageIndex)) PlayerPrefs().SetInt(kLanguageKey, languageIndex);
}

bool TavoLocalizationLoader::LoadTable(int index) {
    // Each failed check returns before the parser runs, so the global table keeps what it held.
    if (index < 0 || index >= static_cast<int>(localizedTextFiles.size())) return false;
    const std::string& name = localizedTextFiles[static_cast<size_t>(index)];
    const engine::ContentLibrary* content = engine::ContentLibrary::Of(GetWorld());
    if (!content || !engine::IsSafeAssetName(name)) return false;
    // Binary mode hands the bytes to the parser unchanged, with no line-end conversion on any
    // platform.
    std::ifstream file(content->Root() / name, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    ParseTextTable(text.str(), TavoGlobalVariables::localizedText);
    return true;
}

void TavoLocalizationLoader::LoadLocalizationFile(int languageIndex) {
    Load(languageIndex);
}

bool TavoLocalizationLoader::Load(int languageIndex) {
    // The table is read last in the test below, so a language without a font is turned down before
    // its texts load. With five fonts, slot 5 fails the size check and language 0 loads instead.
    const int slot = FontSlotForLanguage(languageIndex);
    const bool known = languageIndex >= 0 && languageIndex < languages::kCount;
    // A stored index from a newer build, a bad test setting or a table missing from the scene falls
    // back to the first language rather than leaving the game without texts; the stored key stays,
    // so a build that knows the language picks it up again.
    const bool loaded = known && slot < static_cast<int>(fontAssets.size()) && LoadTable(languageIndex);
    if (!loaded) {
        engine::LogWarning("Language {} has no text table or font here; loading language 0", languageIndex);
        if (!LoadTable(0)) engine::LogError("The first language's text table could not be loaded");
        TavoGlobalVariables::fontAsset = fontAssets.empty() ? std::string() : fontAssets.front();
    } else {
        TavoGlobalVariables::fontAsset = fontAssets[static_cast<size_t>(slot)];
    }
    // Set after a fallback too, since rich labels skip their translation while this is false.
    TavoGlobalVariables::isLocalized = true;
    return loaded;
}

}  // namespace game
