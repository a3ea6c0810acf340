/*
 * Reads the shared settings once into a plain value and answers lookups from it. Entries of the
 * wrong type are passed over, leaving their defaults, and the whole JSON is kept so that systems
 * can fetch their own sections.
 */
#include "engine/content/ProjectSettings.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
    ProjectSettings settings;
    // A layer's index is its position, so the empty name holds slot 3 and "Water" is 4.
    settings.layers_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::ifstream in(file);
    if (!in) {
        LogWarning("[Content] no project settings at {}; using defaults", file.string());
        return settings;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        LogError("[Content] {} is not a JSON object; using default project settings", file.string());
        return settings;
    }
    settings.raw_ = json;
    if (json.contains("bootScene") && json["bootScene"].is_string()) settings.bootScene_ = json["bootScene"];
    if (json.contains("fixedTimestep") && json["fixedTimestep"].is_number()) {
        settings.fixedTimestep_ = json["fixedTimestep"].get<float>();
    }
    if (json.contains("layers") && json["layers"].is_array()) {
        // The list replaces the defaults. An entry that is not a text still takes a slot, keeping
        // later indices in place.
        settings.layers_.clear();
        for (const auto& name : json["layers"])
            settings.layers_.push_back(name.is_string() ? name.get<std::string>() : "");
        if (settings.layers_.size() > 32) {
            LogError("[Content] {} names {} layers; only 32 exist", file.string(), settings.layers_.size());
            settings.layers_.resize(32);
        }
    }
    return settings;
}

std::optional<int> ProjectSettings::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The reference points into this object or to a shared empty one, so it must not outlive the
// settings.
const nlohmann::json& ProjectSettings::Section(std::string_view name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = raw_.find(std::string(name));
    return it == raw_.end() ? empty : *it;
}

}  // namespace engine
