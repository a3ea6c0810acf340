#pragma once
// Where meshes, materials, textures and fonts named in content are looked up. Names are relative to
// the content folder ("models/tree.gltf", "textures/grass.png"); names that would leave it are
// refused, so text from a scene never reaches an arbitrary file.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class World;

// The folder asset names are relative to: set by the application, else the content library's
// default ($TAVO_CONTENT or the source tree's content folder).
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);
// The world's content library root when it has one, else AssetRoot().
std::filesystem::path AssetRootFor(World& world);

// The file for a content-relative name under `root`; nullopt for absolute names and names with "..".
std::optional<std::filesystem::path> ResolveAsset(const std::filesystem::path& root, std::string_view name);

}  // namespace engine
