#pragma once
// Registers every component type of the render module, so content files can name them:
// MeshRenderer, ParticleSystem, TextMesh, Camera, Light, Interpolated.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
