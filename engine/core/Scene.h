#pragma once
// A loaded scene: its name, its root objects and the settings block of its file (fog, ambient
// light and the like, read by the systems that own them).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LoadMode { Replace, Additive };

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& Name() const { return name_; }
    const std::vector<Object*>& Roots() const { return roots_; }
    // An object, empty unless the file gave one.
    const nlohmann::json& Settings() const { return *settings_; }
    void SetSettings(nlohmann::json settings);
    bool IsLoaded() const { return loaded_; }
    // The scene that keeps persistent objects and never unloads.
    bool IsPersistentScene() const { return persistent_; }

  private:
    friend class World;
    friend class Object;
    std::string name_;
    std::vector<Object*> roots_;
    std::unique_ptr<nlohmann::json> settings_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool templates_ = false;  // holds prefab templates: never active, never found
};

}  // namespace engine
