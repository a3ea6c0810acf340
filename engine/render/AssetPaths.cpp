/*
 * Picks the content folder and joins names onto it by text alone; the disk is not consulted, so a
 * returned path may not exist.
 */
#include "engine/render/AssetPaths.h"

#include "engine/core/ContentRoot.h"
#include "engine/core/World.h"

namespace engine {

const std::filesystem::path& AssetRoot() {
    return DefaultContentRoot();
}

std::filesystem::path AssetRootFor(World& world) {
    return world.ContentRoot();
}

std::optional<std::filesystem::path> ResolveAsset(const std::filesystem::path& root, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    // "C:x" is relative on Windows yet has a root name, which could make the join below discard
    // `root`.
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return root / relative;
}

}  // namespace engine
