/*
 * Hands out shared, immutable textures by name. Built-in names are answered first from statics
 * that live as long as the program; other names are resolved to a path under the root and looked
 * up in a cache before the PNG is decoded. The cache is keyed by path, so one name under two roots
 * gives two textures.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"

namespace engine {
namespace {

uint64_t NextTextureId() {
    static uint64_t next = 1;
    return next++;
}

Bitmap SoftCircle(int size) {
    Bitmap image(size, size, {255, 255, 255, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres map into -1 to 1: with size 64, x 0 gives -0.984 and x 63 gives 0.984,
            // which keeps the spot symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep flattens the ramp at both ends: 0.25 becomes 0.156 while 0.5 stays 0.5.
            a = a * a * (3.0f - 2.0f * a);
            image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
    }
    return image;
}

}  // namespace

Texture::Texture(std::string name, Bitmap image, bool repeat)
    : name_(std::move(name)), image_(std::move(image)), repeat_(repeat), id_(NextTextureId()) {}

std::shared_ptr<const Texture> Texture::White() {
    static auto white = std::make_shared<const Texture>("builtin:white", Bitmap(1, 1, {255, 255, 255, 255}));
    return white;
}

std::shared_ptr<const Texture> Texture::Get(std::string_view name) {
    return Get(name, AssetRoot());
}

std::shared_ptr<const Texture> Texture::Get(std::string_view name, const std::filesystem::path& root) {
    if (name.empty() || name == "builtin:white") return White();
    if (name == "builtin:softcircle") {
        static auto soft = std::make_shared<const Texture>("builtin:softcircle", SoftCircle(64), false);
        return soft;
    }
    auto path = ResolveAsset(root, name);
    if (!path) {
        LogError("[Render] texture name \"{}\" must be relative to the content folder", name);
        return nullptr;
    }
    static std::unordered_map<std::string, std::weak_ptr<const Texture>> cache;
    static std::unordered_set<std::string> reported;
    const std::string key = path->string();
    if (auto it = cache.find(key); it != cache.end()) {
        // The cache holds weak pointers, so a texture nobody uses is freed. Its entry then fails
        // to lock, and the file is read again under a new id.
        if (auto live = it->second.lock()) return live;
    }
    Bitmap image;
    std::string error;
    if (!Bitmap::LoadPng(*path, image, &error)) {
        // A failure is not cached: the next call tries the file again, but the log line appears
        // once per path.
        if (reported.insert(key).second) LogError("[Render] cannot read texture {}: {}", key, error);
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(std::string(name), std::move(image));
    cache[key] = texture;
    return texture;
}

}  // namespace engine
