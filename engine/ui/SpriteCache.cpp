/*
 * Hands out integer ids that index one vector, shared by sprites from files and pictures filled by
 * code. Find tries to decode a given path only once and remembers the outcome, while
 * CreatePicture, SetPixels and ReleasePicture manage the slots that have no file. Entries are
 * never erased, so ids stay valid as indices.
 */
#include "engine/ui/SpriteCache.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

namespace engine {

int SpriteCache::Find(const std::string& path) {
    if (auto it = ids_.find(path); it != ids_.end()) return it->second;
    int id = -1;
    // Only paths inside the content folder: content names sprites, it never reaches elsewhere.
    std::filesystem::path relative(path);
    bool inside = !relative.is_absolute() && !path.empty();
    // Any ".." is refused, even in a path such as a/../b.png that would end up inside.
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
    // Failures are stored as -1 too, so a bad path is logged once and not tried again.
    ids_.emplace(path, id);
    return id;
}

int SpriteCache::CreatePicture() {
    if (!freePictures_.empty()) {
        int id = freePictures_.back();
        freePictures_.pop_back();
        return id;
    }
    // Growing the vector may move its elements, so a reference from Get must not be held across
    // this call or Find.
    sprites_.emplace_back();
    return static_cast<int>(sprites_.size()) - 1;
}

void SpriteCache::SetPixels(int id, int width, int height, const uint8_t* rgba) {
    Sprite& sprite = sprites_[id];
    sprite.width = width;
    sprite.height = height;
    // The caller's buffer must hold width * height * 4 bytes, 24 for a 2 by 3 picture.
    sprite.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(sprite.rgba.data(), rgba, sprite.rgba.size());
    ++sprite.version;
}

void SpriteCache::ReleasePicture(int id) {
    Sprite& sprite = sprites_[id];
    sprite.width = sprite.height = 0;
    sprite.rgba = {};
    ++sprite.version;  // versions only rise, so a reused id is never mistaken for its last picture
    freePictures_.push_back(id);
}

}  // namespace engine
