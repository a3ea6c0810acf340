#pragma once
// Static glTF 2.0 models (.gltf with its buffers, or .glb): every triangle primitive of the default
// scene becomes one submesh, placed by its node transforms, with positions, normals (computed when
// missing), UVs, vertex colours, indices and the material's base colour and colour texture.
// glTF is right-handed with +X to the model's left; X is mirrored into the engine's left-handed space.
#include <filesystem>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// False with `error` set when the file cannot be read or holds no triangles.
bool LoadGltf(const std::filesystem::path& path, MeshData& out, std::string& error);

}  // namespace engine
