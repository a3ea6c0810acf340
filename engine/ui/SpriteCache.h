#pragma once
// Sprite images by content path, decoded from PNG on first use (which is when they are first
// drawn: headless runs never decode any). A missing or broken file is reported once and then
// draws as the image's plain colour. Pictures that code fills in (a video's frames) live here too,
// so they draw like any sprite.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteCache {
  public:
    struct Sprite {
        std::string path;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // rows top first
        uint32_t version = 1;
    };

    explicit SpriteCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    // The sprite's id, or -1 when it cannot be loaded.
    int Find(const std::string& path);
    const Sprite& Get(int id) const { return sprites_[id]; }
    int Count() const { return static_cast<int>(sprites_.size()); }

    // A picture without a file, empty until SetPixels; released ids are reused.
    int CreatePicture();
    // New contents (RGBA, rows top first); the renderer uploads them again before the next draw.
    void SetPixels(int id, int width, int height, const uint8_t* rgba);
    void ReleasePicture(int id);

  private:
    std::filesystem::path root_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, int> ids_;  // -1 for files that failed
    std::vector<int> freePictures_;
};

}  // namespace engine
