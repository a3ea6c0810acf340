/*
 * Keeps the members of Scene that need the complete JSON type out of the header.
 */
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)), settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Scene::~Scene() = default;

void Scene::SetSettings(nlohmann::json settings) {
    *settings_ = std::move(settings);
}

}  // namespace engine
