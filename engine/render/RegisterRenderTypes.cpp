/*
 * Hands the Renderer base and the render module's component types, DropShadow included, to the
 * type registry in one function, which has to run before content that names those types is loaded.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/DropShadow.h"
#include "engine/render/Interpolated.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::Ensure<Renderer>();
    TypeRegistry::Ensure<MeshRenderer>();
    TypeRegistry::Ensure<ParticleSystem>();
    TypeRegistry::Ensure<TextMesh>();
    TypeRegistry::Ensure<Camera>();
    TypeRegistry::Ensure<Light>();
    TypeRegistry::Ensure<Interpolated>();
    TypeRegistry::Ensure<DropShadow>();
}

}  // namespace engine
