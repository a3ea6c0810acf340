#pragma once
// Where meshes, materials, textures and fonts named in content are looked up. Names are relative to
// the content folder ("models/tree.gltf", "textures/grass.png"); names that would leave it are
// refused, so text from a scene never reaches an arbitrary file.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class World;

// The folder asset names are relative to where no world is at hand: DefaultContentRoot().
const std::filesystem::path& AssetRoot();
// The world's content folder (World::ContentRoot).
std::filesystem::path AssetRootFor(World& world);

// The file for a content-relative name under `root`; nullopt for absolute names and names with "..".
std::optional<std::filesystem::path> ResolveAsset(const std::filesystem::path& root, std::string_view name);

}  // namespace engine
