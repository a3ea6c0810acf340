#pragma once
// Textures: decoded pixels kept on the CPU side and uploaded by the renderer on first use. Named
// textures are cached once per file, so every material that names "textures/grass.png" shares one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
  public:
    Texture(std::string name, Bitmap image, bool repeat = true);

    const std::string& Name() const { return name_; }
    const Bitmap& GetImage() const { return image_; }
    bool Repeat() const { return repeat_; }
    // Unique per texture for the renderer's GPU cache; never reused.
    uint64_t Id() const { return id_; }

    // A PNG under the asset root, or a built-in: "builtin:white", "builtin:softcircle" (a round
    // spot fading at its edge, the default particle). Null (and logged once) when unreadable.
    static std::shared_ptr<const Texture> Get(std::string_view name);
    static std::shared_ptr<const Texture> Get(std::string_view name, const std::filesystem::path& root);
    static std::shared_ptr<const Texture> White();

  private:
    std::string name_;
    Bitmap image_;
    bool repeat_;
    uint64_t id_;
};

}  // namespace engine
