#pragma once
// In the boot scene "LocalizationLoader": picks the language (a forced test index, else the stored
// "languageIndex", else the system language, which is then stored), loads its text table into the
// game's global table with its font, and hands over to "TitleSceneLoader". Picking another
// language in the settings stores it and comes back through this scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoLocalizationLoader : public engine::Component {
    ENGINE_COMPONENT(TavoLocalizationLoader, engine::Component)
  public:
    /// One text table per language, by language index: paths under the content folder.
    std::vector<std::string> localizedTextFiles;
    /// The five font slots (names known to the text labels: "Latin", "ChineseSimplified",
    /// "Japanese", "Korean", "Cyrillic").
    std::vector<std::string> fontAssets{"Latin", "ChineseSimplified", "Japanese", "Korean", "Cyrillic"};
    /// Force `testIndex` whatever is stored or the system speaks (a test setting; off in play).
    bool test = false;
    int testIndex = 0;

    // Loads that language's table and font. An index without a table, or whose font slot is
    // missing, loads table 0 with font 0 instead, with a warning.
    void LoadLocalizationFile(int languageIndex);
    // LoadLocalizationFile, then stores the index as the player's language (not when it fell back).
    void SetLanguageAutomatically(int languageIndex);
    // The stored language, else the system's, loaded without storing anything or going on to the
    // title: for a scene started directly instead of through the boot.
    void LoadPlayersLanguage();

    void OnCreate() override;
    static void Describe(engine::TypeBuilder<TavoLocalizationLoader>& t);

  private:
    static int SystemLanguage();
    bool LoadTable(int index);
    // False when it fell back to language 0.
    bool Load(int languageIndex);
};

}  // namespace game
