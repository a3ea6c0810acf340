/*
 * Builds the standard surface program for a key of feature bits and caches it in an array indexed
 * by that key. Get turns the bits into #define lines through VariantDefines, compiles the shared
 * GLSL with them, then looks up the uniforms and fixes the texture units once. Success and failure
 * are both remembered, so a key is compiled at most once.
 */
#include "engine/render/detail/ShaderVariants.h"

#include "engine/render/detail/Shaders.h"

namespace engine::detail {

// Key 3 (kLit and kTextured) gives "#define LIT 1" and "#define TEXTURED 1", each on its own line;
// key 0 gives an empty string.
std::string VariantDefines(uint32_t key) {
    static constexpr std::pair<uint32_t, const char*> kNames[] = {{kLit, "LIT"},
                                                                  {kTextured, "TEXTURED"},
                                                                  {kVertexColors, "VERTEX_COLORS"},
                                                                  {kRim, "RIM"},
                                                                  {kFog, "FOG"},
                                                                  {kShadows, "SHADOWS"},
                                                                  {kSoftShadows, "SOFT_SHADOWS"},
                                                                  {kDropShadows, "DROP_SHADOWS"},
                                                                  {kOutline, "OUTLINE"}};
    std::string defines;
    for (const auto& [bit, name] : kNames) {
        if (key & bit) defines += std::string("#define ") + name + " 1\n";
    }
    return defines;
}

StandardProgram* ShaderVariants::Get(uint32_t key, std::string& error) {
    // Bounds the array index: the nine bits give keys 0 to 511. A key that failed earlier also
    // returns null here, without writing `error` again.
    if (key >= kVariantCount || failed_[key]) return nullptr;
    if (programs_[key]) return programs_[key].get();
    auto built = std::make_unique<StandardProgram>();
    if (!built->program.Build(kStandardVertex, kStandardFragment, gles_, error, VariantDefines(key))) {
        failed_[key] = true;  // logged once by the caller, not every frame
        return nullptr;
    }
    const GlProgram& p = built->program;
    // The values fill the struct by position, so their order must match its field order exactly.
    built->u = {p.Uniform("u_viewProj"),
                p.Uniform("u_cameraPos"),
                p.Uniform("u_tiling"),
                p.Uniform("u_shadowMatrix"),
                p.Uniform("u_shadowNormalOffset"),
                p.Uniform("u_texture"),
                p.Uniform("u_lightDir"),
                p.Uniform("u_lightColor"),
                p.Uniform("u_ambientSky"),
                p.Uniform("u_ambientGround"),
                p.Uniform("u_fog"),
                p.Uniform("u_fogColor"),
                p.Uniform("u_shadowMap"),
                p.Uniform("u_shadowStrength"),
                p.Uniform("u_shadowTexel"),
                p.Uniform("u_shadowBias"),
                p.Uniform("u_blobs"),
                p.Uniform("u_blobShade")};
    // glUniform1i acts on the program in use, so it is bound first and is left bound afterwards.
    // Samplers keep these units: surface texture on 0, shadow map on 1.
    glUseProgram(p.Id());
    glUniform1i(built->u.texture, 0);
    glUniform1i(built->u.shadowMap, 1);
    programs_[key] = std::move(built);
    return programs_[key].get();
}

int ShaderVariants::BuiltCount() const {
    int count = 0;
    for (const auto& p : programs_) count += p ? 1 : 0;
    return count;
}

}  // namespace engine::detail
