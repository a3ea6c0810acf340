#pragma once
// Scenes and prefabs from content files.
//
// A scene file, content/scenes/NAME.json:
//   {"settings": {...read by the systems: fog, ambient light, sky...},
//    "objects": [OBJECT, ...]}
// A prefab file, content/prefabs/NAME.json, is one OBJECT.
// An OBJECT:
//   {"id": "door", "name": "Door", "tag": "Untagged", "layer": "Default" or 0..31, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "id": "doorBox", "enabled": true, "size": [1, 2, 1]}],
//    "children": [OBJECT, ...]}
// or a prefab instance, whose other entries replace the prefab's:
//   {"prefab": "Coin", "name": "Coin7", "position": [...],
//    "overrides": [{"path": "Model", "component": "MeshRenderer", "fields": {"castShadows": false}}],
//    "children": [OBJECT, ...]}
// A reference field names an id of the same file, {"ref": "door"}, optionally {"ref": "coin7",
// "path": "Model"} below it; {"prefab": "Coin"} names a prefab's template (to copy at run time).
//
// Loading is strict: an unknown entry, component type, field, enum value or a dangling reference is
// an error that names the file, the object and the field, and the file does not load.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/core/World.h"

namespace engine {

class ContentLibrary : public SceneSource, public System {
  public:
    explicit ContentLibrary(std::filesystem::path root);

    // The folder a library opens when not told one (see engine/core/ContentRoot.h).
    static std::filesystem::path DefaultRoot();
    // Every asset this world loads is looked up here.
    std::filesystem::path ContentRoot() const override { return root_; }
    static ContentLibrary* Of(World& world) { return world.GetSystem<ContentLibrary>(); }

    const std::filesystem::path& Root() const { return root_; }
    const ProjectSettings& Project() const { return project_; }
    const std::vector<std::string>& SceneNames() const { return sceneNames_; }
    // Only names of scene files that exist count: stored or typed text never becomes a path.
    bool HasScene(std::string_view name) const override;
    bool LoadScene(World& world, Scene& scene) override;
    bool HasPrefab(std::string_view name) const;

    // The prefab's template (built on first use, kept inactive in the world's template scene).
    Object* Prefab(World& world, std::string_view name);
    // A live copy of a prefab, named like it.
    Object* InstantiatePrefab(World& world, std::string_view name, Object* parent = nullptr);
    Object* InstantiatePrefab(World& world, std::string_view name, const glm::vec3& position,
                              const glm::quat& rotation, Object* parent = nullptr);

    // Builds a scene or prefab file into a throwaway world and returns every error found.
    static std::vector<std::string> ValidateFile(const std::filesystem::path& root,
                                                 const std::filesystem::path& file);
    // Every scene and prefab under the root.
    static std::vector<std::string> ValidateAll(const std::filesystem::path& root);

    // Builds the objects of a scene file into `scene`, inactive; errors are appended.
    bool BuildScene(World& world, Scene& scene, std::vector<std::string>& errors);
    bool BuildSceneFile(World& world, const std::filesystem::path& path, Scene& scene,
                        std::vector<std::string>& errors);

  private:
    Object* BuildPrefab(World& world, const std::string& name, std::vector<std::string>& errors);
    static bool ValidName(std::string_view name);

    std::filesystem::path root_;
    ProjectSettings project_;
    std::vector<std::string> sceneNames_;
    std::unordered_set<std::string> prefabNames_;
    std::unordered_map<std::string, Ref<Object>> prefabs_;
    std::unordered_set<std::string> prefabsLoading_;
};

}  // namespace engine
