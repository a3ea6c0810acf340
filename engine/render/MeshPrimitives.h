#pragma once
// Generated meshes with normals and UVs, sized like the usual editor primitives so levels keep
// their proportions:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1
//   capsule   radius 0.5, height 2 along Y
//   cylinder  radius 0.5, height 2 along Y
//   cone      base radius 0.5 at y = -0.5, apex at y = 0.5
//   plane     10 x 10 in XZ facing +Y (a 10 x 10 grid)
//   quad      1 x 1 in XY facing -Z (towards a camera looking along +Z)
//   ramp      a wedge in the unit box: floor at y = -0.5, rising from the -Z edge to the top of the +Z face
//   torus     ring around Y, outer radius 0.5, tube radius 0.15
//   star      five-pointed, in XY with the top point up, outer radius 0.5, 0.25 thick, faceted faces
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::primitives {

MeshData Box();
MeshData Sphere(int segments = 32, int rings = 16);
MeshData Capsule(int segments = 32, int rings = 16);
MeshData Cylinder(int segments = 32);
MeshData Cone(int segments = 32);
MeshData Plane(int cells = 10);
MeshData Quad();
MeshData Ramp();
MeshData Torus(int segments = 32, int tubeSegments = 16);
MeshData Star();

// By name ("box", "sphere", ... as listed above); false for an unknown name.
bool Build(std::string_view name, MeshData& out);
const std::vector<std::string_view>& Names();

}  // namespace engine::primitives
