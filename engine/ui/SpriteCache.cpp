#include "engine/ui/SpriteCache.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/core/Log.h"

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
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            LogError("[UI] cannot load sprite {}: {}", file.string(), stbi_failure_reason());
        } else {
            Sprite sprite;
            sprite.path = path;
            sprite.width = w;
            sprite.height = h;
            sprite.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
            stbi_image_free(pixels);
            sprites_.push_back(std::move(sprite));
            id = static_cast<int>(sprites_.size()) - 1;
        }
    }
    ids_.emplace(path, id);
    return id;
}

}  // namespace engine
