#include "engine/ui/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

namespace engine {

int SpriteCache::Find(const std::string& path) {
    if (auto it = ids_.find(path); it != ids_.end()) return it->second;
    int id = -1;
    // Only paths inside the content folder: content names sprites, it never reaches elsewhere.
    std::filesystem::path relative(path);
    bool inside = !relative.is_absolute() && !path.empty();
    for (const auto& part : relative) {
        if (part == "..") inside = false;
    }
    if (!inside) {
        LogError("[UI] sprite \"{}\" is not a path inside the content folder", path);
    } else {
        std::filesystem::path file = root_ / relative;
        Bitmap image;
        std::string why;
        if (!Bitmap::LoadPng(file, image, &why)) {
            LogError("[UI] cannot load sprite {}: {}", file.string(), why);
        } else {
            Sprite sprite;
            sprite.path = path;
            sprite.width = image.width;
            sprite.height = image.height;
            sprite.rgba = std::move(image.pixels);
            sprites_.push_back(std::move(sprite));
            id = static_cast<int>(sprites_.size()) - 1;
        }
    }
    ids_.emplace(path, id);
    return id;
}

}  // namespace engine
