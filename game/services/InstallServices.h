#pragma once
// Sets the services layer up for a run of the game: the desktop platform (its files beside the
// preferences), updated at the start of every frame; the consent module started before the first
// scene; the games screens, the unlock toast and the rate prompt drawn by the game's interface.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace game {

struct ServicesInstallOptions {
    /// The "services" section of the project settings.
    nlohmann::json section = nlohmann::json::object();
    /// Command-line overrides ("services.consentHost", "http://127.0.0.1:8080").
    std::vector<std::pair<std::string, std::string>> overrides;
    /// The preferences file (":memory:" keeps the platform's files in memory too; empty: the default).
    std::string prefsPath;
    bool headless = false;
    float frameSeconds = 1.0f / 60.0f;
};

void InstallServices(engine::World& world, const ServicesInstallOptions& options);

}  // namespace game
