#include "engine/render/AssetPaths.h"

#include "engine/content/ContentLibrary.h"

namespace engine {
namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = ContentLibrary::DefaultRoot();
    return root;
}

}  // namespace

const std::filesystem::path& AssetRoot() {
    return RootSlot();
}

void SetAssetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
}

std::filesystem::path AssetRootFor(World& world) {
    if (ContentLibrary* library = ContentLibrary::Of(world)) return library->Root();
    return AssetRoot();
}

std::optional<std::filesystem::path> ResolveAsset(const std::filesystem::path& root, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return root / relative;
}

}  // namespace engine
