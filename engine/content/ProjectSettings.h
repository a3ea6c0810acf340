#pragma once
// content/project.json: what the whole game shares — the boot scene, layer names, the fixed
// physics step and each system's own section ("physics", "render", ...).
//
//   {"bootScene": "LocalizationLoader", "fixedTimestep": 0.02,
//    "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", ...],
//    "physics": {...}}
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
  public:
    // Reads the file; a missing or broken file logs and leaves the defaults.
    static ProjectSettings Load(const std::filesystem::path& file);

    const std::string& BootScene() const { return bootScene_; }
    float FixedTimestep() const { return fixedTimestep_; }
    // Index 0..31 of a layer name, if named.
    std::optional<int> LayerIndex(std::string_view name) const;
    const std::vector<std::string>& LayerNames() const { return layers_; }
    // A system's own section, or an empty object.
    const nlohmann::json& Section(std::string_view name) const;

  private:
    std::string bootScene_;
    float fixedTimestep_ = 0.02f;
    std::vector<std::string> layers_;
    nlohmann::json raw_ = nlohmann::json::object();
};

}  // namespace engine
