#include "game/frontend/DirectStartLanguage.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AssetName.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/frontend/TavoLocalizationLoader.h"

namespace game {

namespace {

using Json = nlohmann::json;

// The first TavoLocalizationLoader component of the scene's objects, children included.
const Json* FindLoader(const Json& objects) {
    if (!objects.is_array()) return nullptr;
    for (const Json& object : objects) {
        if (!object.is_object()) continue;
        if (auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (const Json& component : *components) {
                if (component.is_object() && component.value("type", "") == "TavoLocalizationLoader")
                    return &component;
            }
        }
        if (auto children = object.find("children"); children != object.end()) {
            if (const Json* found = FindLoader(*children)) return found;
        }
    }
    return nullptr;
}

std::optional<std::vector<std::string>> Strings(const Json& loader, const char* field) {
    auto value = loader.find(field);
    if (value == loader.end()) return std::nullopt;
    if (!value->is_array()) return std::vector<std::string>{};
    std::vector<std::string> out;
    for (const Json& item : *value) {
        if (item.is_string()) out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace

bool LoadLanguageForDirectStart(engine::World& world, const std::string& bootScene) {
    const engine::ContentLibrary* content = engine::ContentLibrary::Of(world);
    if (!content || !engine::IsSafeAssetName(bootScene)) return false;
    const auto path = content->Root() / "scenes" / (bootScene + ".json");
    std::ifstream file(path);
    const Json scene = Json::parse(file, nullptr, false);
    const Json* found =
        scene.is_object() && scene.contains("objects") ? FindLoader(scene["objects"]) : nullptr;
    if (!found) {
        engine::LogWarning("No language loader in {}; the texts show their keys", path.string());
        return false;
    }
    // A loader of its own, never switched on: its start would go on to the title.
    engine::Object* holder = world.CreateObject("DirectStartLanguage");
    holder->SetActive(false);
    auto* loader = holder->AddComponent<TavoLocalizationLoader>();
    if (auto files = Strings(*found, "localizedTextFiles")) loader->localizedTextFiles = *files;
    if (auto fonts = Strings(*found, "fontAssets")) loader->fontAssets = *fonts;
    loader->LoadPlayersLanguage();
    world.Destroy(holder);
    return true;
}

}  // namespace game
