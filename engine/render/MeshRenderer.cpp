/*
 * Works out a mesh renderer's world bounds and the material for each submesh, falling back to a
 * point and a default material.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"

namespace engine {

engine::Bounds MeshRenderer::Bounds() const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    if (!mesh) {
        glm::vec3 p(m[3]);
        return {p, p};
    }
    return mesh->LocalBounds().Transformed(m);
}

const Material* MeshRenderer::MaterialFor(int submesh) const {
    // An index outside the list or an empty entry falls through to `material`.
    if (submesh >= 0 && submesh < static_cast<int>(materials.size()) &&
        materials[static_cast<size_t>(submesh)])
        return materials[static_cast<size_t>(submesh)].Get();
    if (material) return material.Get();
    return &DefaultMaterial();
}

Material* MeshRenderer::MakeMaterialUnique() {
    // The shared default is copied, not handed out, so other renderers using it stay unchanged.
    const Material* source = material ? material.Get() : &DefaultMaterial();
    if (!ownsMaterial_) {
        material = MaterialRef::Inline(*source);
        ownsMaterial_ = true;
    }
    return material.Get();
}

const Material& MeshRenderer::DefaultMaterial() {
    static const Material fallback("Default");
    return fallback;
}

}  // namespace engine
