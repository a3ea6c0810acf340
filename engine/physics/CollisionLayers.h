#pragma once
// 32 layers (an object's layer number), names for them, and which pairs of layers collide.
// Every pair collides unless switched off. The matrix governs contacts, triggers and the
// character capsule; queries choose layers with their own mask instead.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CollisionLayers {
  public:
    static constexpr int kCount = 32;

    CollisionLayers();

    bool Collide(int a, int b) const;
    // Out-of-range layers are ignored.
    void Set(int a, int b, bool collide);
    void CollideAll();
    // Bit n set: layer n collides with `layer`.
    uint32_t MaskOf(int layer) const;

    const std::string& Name(int layer) const;
    void SetName(int layer, std::string name);
    std::optional<int> Find(std::string_view name) const;

    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

  private:
    std::array<uint32_t, kCount> matrix_{};
    std::array<std::string, kCount> names_{};
};

}  // namespace engine
