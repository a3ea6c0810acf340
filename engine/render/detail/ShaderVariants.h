#pragma once
// Internal: the standard surface program in every material combination it is drawn with, each
// compiled on first use and kept, so a frame never pays for a term its materials leave out.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"

namespace engine::detail {

// Bits of a variant key.
enum VariantBit : uint32_t {
    kLit = 1u << 0,
    kTextured = 1u << 1,
    kVertexColors = 1u << 2,
    kRim = 1u << 3,  // lit only
    kFog = 1u << 4,
    kShadows = 1u << 5,      // lit only, and only while the light casts shadows
    kSoftShadows = 1u << 6,  // with kShadows
    kDropShadows = 1u << 7,  // lit only, while drop shadows are out
    kOutline = 1u << 8,      // the back faces pushed out along their normals: a cartoon outline
    kVariantCount = 1u << 9,
};

// The "#define NAME 1" lines of a key.
std::string VariantDefines(uint32_t key);

struct StandardProgram {
    engine::GlProgram program;
    struct {
        GLint viewProj, cameraPos, tiling, shadowMatrix, shadowNormalOffset, texture, lightDir, lightColor,
            ambientSky, ambientGround, fog, fogColor, shadowMap, shadowStrength, shadowTexel, shadowBias,
            blobs, blobShade;
    } u{};
    uint64_t cameraSerial = 0;  // the camera pass whose uniforms it holds
};

class ShaderVariants {
  public:
    explicit ShaderVariants(bool gles) : gles_(gles) {}
    // The program for `key`, built now if it is new; null (with `error`) when it does not build.
    StandardProgram* Get(uint32_t key, std::string& error);
    int BuiltCount() const;

  private:
    bool gles_;
    std::array<std::unique_ptr<StandardProgram>, kVariantCount> programs_{};
    std::array<bool, kVariantCount> failed_{};
};

}  // namespace engine::detail
