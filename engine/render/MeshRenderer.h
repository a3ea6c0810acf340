#pragma once
// Draws a mesh with one material per submesh.
//   {"type": "MeshRenderer", "mesh": "primitive:box", "material": "Rock" or {"color": "#ff8800"},
//    "materials": [...one per submesh...], "castShadows": true, "receiveShadows": true,
//    "occludedColor": "#5078ff80"}
#include <vector>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
  public:
    MeshRenderer() : Renderer(Kind::Mesh) {}

    MeshRef mesh;
    MaterialRef material;                ///< for every submesh `materials` does not cover
    std::vector<MaterialRef> materials;  ///< one per submesh, in order
    bool castShadows = true;             ///< into the directional light's shadow map
    bool receiveShadows = true;          ///< also needs the material's receiveShadows
    /// Where other scenery hides it, drawn in this flat colour (a character behind a wall); alpha 0
    /// for never. Its own parts hiding each other do not show.
    glm::vec4 occludedColor{0.0f};

    engine::Bounds Bounds() const override;
    // The material drawn on a submesh: materials[i], else material, else the default white lit one.
    const Material* MaterialFor(int submesh) const;
    // Gives this renderer its own copy of `material` (once), so changes affect only it.
    Material* MakeMaterialUnique();

    static const Material& DefaultMaterial();

    static void Describe(TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh);
        t.Field("material", &MeshRenderer::material);
        t.Field("materials", &MeshRenderer::materials);
        t.Field("castShadows", &MeshRenderer::castShadows);
        t.Field("receiveShadows", &MeshRenderer::receiveShadows);
        t.Field("occludedColor", &MeshRenderer::occludedColor);
    }

  private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
