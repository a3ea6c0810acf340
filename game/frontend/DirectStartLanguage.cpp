#include "game/frontend/DirectStartLanguage.h"

#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/frontend/TavoLocalizationLoader.h"

namespace game {

bool LoadLanguageForDirectStart(engine::World& world, const std::string& bootScene) {
    const engine::ContentLibrary* content = engine::ContentLibrary::Of(world);
    if (!content) return false;
    // The boot scene built as any scene is, into a scratch world's template scene where nothing
    // wakes: its loader holds the tables and fonts, and its start (which goes on to the title)
    // never runs.
    engine::World scratch;
    auto* library = scratch.AddSystem<engine::ContentLibrary>(content->Root());
    std::vector<std::string> errors;
    TavoLocalizationLoader* loader = nullptr;
    if (library->HasScene(bootScene) &&
        library->BuildSceneFile(scratch, content->Root() / "scenes" / (bootScene + ".json"),
                                scratch.TemplateScene(), errors)) {
        for (const auto& object : scratch.AllObjects()) {
            loader = object->GetComponent<TavoLocalizationLoader>();
            if (loader) break;
        }
    }
    if (!loader) {
        engine::LogWarning("No language loader in the boot scene \"{}\"{}; the texts show their keys",
                           bootScene, errors.empty() ? "" : " (" + errors.front() + ")");
        return false;
    }
    loader->LoadPlayersLanguage();
    return true;
}

}  // namespace game
