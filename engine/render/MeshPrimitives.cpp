/*
 * Generates the built-in shapes as vertex and index lists. The helpers append vertices and
 * triangles to a MeshData, and a shape may combine several of them, as the cylinder does with
 * rings and two discs. Triangles may be added in either winding, because every shape passes
 * through Finish, which turns them to agree with their vertex normals. Correct outward normals are
 * therefore what a new shape must supply. Build maps a name to its shape, using the default level
 * of detail.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::primitives {
namespace {

// Returns the new vertex's index for use in AddTriangle. The colour keeps its default, white.
uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat quad from four corners in order around it.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // The four vertices belong to this quad alone, so neighbouring faces keep their own normals
    // and the edge between them stays sharp.
    uint32_t i0 = AddVertex(m, a, n, {0, 0});
    uint32_t i1 = AddVertex(m, b, n, {1, 0});
    uint32_t i2 = AddVertex(m, c, n, {1, 1});
    uint32_t i3 = AddVertex(m, d, n, {0, 1});
    // Split along the a-c diagonal, which is why the corners must go around the quad and not
    // across it.
    AddTriangle(m, i0, i1, i2);
    AddTriangle(m, i0, i2, i3);
}

// A flat triangle with its own vertices (faceted shapes).
void AddFlatTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    // The corners must not lie on one line: the cross product would be zero and could not be
    // normalized.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // `outward` need only be roughly right, as its sign alone decides whether the triangle is
    // turned.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    // C++ does not fix the order in which these three calls run, so the vertices may be stored in
    // any order, but each index still belongs to its own corner.
    AddTriangle(m, AddVertex(m, a, n, {0.5f, 1.0f}), AddVertex(m, b, n, {0, 0}), AddVertex(m, c, n, {1, 0}));
}

// A grid of rings around Y: ring k at height heights[k], radius radii[k], normals given per ring.
// Poles (radius 0) get one triangle per segment instead of a degenerate quad.
void AddRings(MeshData& m, const std::vector<glm::vec3>& ringPoints /* (radius, y, v) */,
              const std::vector<glm::vec2>& ringNormals /* (radial, up) */, int segments) {
    // Indices are offset by the vertices already present, so rings can follow other geometry in
    // the same mesh.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // One extra column repeats the first position at the seam, where u has to be 1 on one side and
    // 0 on the other.
    const int stride = segments + 1;
    for (size_t k = 0; k < ringPoints.size(); ++k) {
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(segments);
            float phi = u * 2.0f * kPi;
            glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
            glm::vec3 p = dir * ringPoints[k].x + glm::vec3(0, ringPoints[k].y, 0);
            glm::vec3 n = glm::normalize(dir * ringNormals[k].x + glm::vec3(0, ringNormals[k].y, 0));
            AddVertex(m, p, n, {1.0f - u, ringPoints[k].z});
        }
    }
    for (size_t k = 0; k + 1 < ringPoints.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = base + static_cast<uint32_t>(k * stride + j);
            uint32_t b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(stride);
            uint32_t d = c + 1;
            // At a pole the whole ring is a single point, so a and b (or c and d) coincide and one
            // of the two triangles would have no area. The test has a tolerance because sin(kPi)
            // in floats is not exactly zero.
            bool topPole = ringPoints[k].x < 1e-6f;
            bool bottomPole = ringPoints[k + 1].x < 1e-6f;
            if (!topPole) AddTriangle(m, a, b, d);
            if (!bottomPole) AddTriangle(m, a, d, c);
        }
    }
}

// A fan around a centre vertex. The rim has its own vertices with the flat normal, so a cap meets
// the side in a sharp edge. As built the fan faces down; Finish turns it for an upward normal.
void AddDisc(MeshData& m, float y, float radius, glm::vec3 normal, int segments) {
    uint32_t center = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        float phi = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * kPi;
        glm::vec2 c(std::cos(phi), std::sin(phi));
        // Maps the circle into the texture square: the rim point at angle 0 gets uv (1, 0.5).
        AddVertex(m, {c.x * radius, y, c.y * radius}, normal, c * 0.5f + 0.5f);
    }
    for (int j = 0; j < segments; ++j) AddTriangle(m, center, first + j, first + j + 1);
}

MeshData Finish(MeshData m) {
    m.OrientToNormals();
    return m;
}

}  // namespace

MeshData Box() {
    MeshData m;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            // u and v are the other two axes, halved, and span the face. For +Y the centre is (0,
            // 0.5, 0), u runs along Z and v along X. The six faces give 24 vertices and 36
            // indices.
            glm::vec3 n = axes[axis] * sign;
            glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
            glm::vec3 c = n * 0.5f;
            AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return Finish(std::move(m));
}

// Rings run from the top pole (theta 0) to the bottom one (theta pi). With 16 rings, ring 8 is the
// equator: radius 0.5, y 0, v 0.5. Both counts are divisors, so they must not be zero; a closed
// solid needs at least 3 segments and 2 rings.
MeshData Sphere(int segments, int rings) {
    MeshData m;
    std::vector<glm::vec3> points;
    std::vector<glm::vec2> normals;
    for (int i = 0; i <= rings; ++i) {
        float theta = static_cast<float>(i) / static_cast<float>(rings) * kPi;
        points.push_back(
            {0.5f * std::sin(theta), 0.5f * std::cos(theta), 1.0f - static_cast<float>(i) / rings});
        normals.push_back({std::sin(theta), std::cos(theta)});
    }
    AddRings(m, points, normals, segments);
    return Finish(std::move(m));
}

MeshData Capsule(int segments, int rings) {
    MeshData m;
    std::vector<glm::vec3> points;
    std::vector<glm::vec2> normals;
    // At least two steps per hemisphere, so a low ring count still gives a rounded end. The
    // default 16 gives 8.
    const int half = std::max(rings / 2, 2);
    auto addRing = [&](float theta, float centerY) {
        float y = centerY + 0.5f * std::cos(theta);
        // v follows the height: 1 at the top, 0.75 and 0.25 at the two equators, 0 at the bottom.
        points.push_back({0.5f * std::sin(theta), y, (y + 1.0f) * 0.5f});
        normals.push_back({std::sin(theta), std::cos(theta)});
    };
    // Both halves include their equator, at y = 0.5 and y = -0.5. The band AddRings puts between
    // those two rings is the straight wall.
    for (int i = 0; i <= half; ++i) addRing(static_cast<float>(i) / half * kPi * 0.5f, 0.5f);
    for (int i = 0; i <= half; ++i) addRing(kPi * 0.5f + static_cast<float>(i) / half * kPi * 0.5f, -0.5f);
    AddRings(m, points, normals, segments);
    return Finish(std::move(m));
}

MeshData Cylinder(int segments) {
    MeshData m;
    // Points are (radius, y, v). Both normals are purely radial, and the caps add their own rim
    // vertices.
    AddRings(m, {{0.5f, 1.0f, 1.0f}, {0.5f, -1.0f, 0.0f}}, {{1, 0}, {1, 0}}, segments);
    AddDisc(m, 1.0f, 0.5f, {0, 1, 0}, segments);
    AddDisc(m, -1.0f, 0.5f, {0, -1, 0}, segments);
    return Finish(std::move(m));
}

MeshData Cone(int segments) {
    MeshData m;
    // Slope normal of a cone 1 high with radius 0.5.
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(segments);
        float phi = u * 2.0f * kPi;
        glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
        // Vertices alternate base, apex, base, apex, which the index arithmetic below depends on.
        AddVertex(m, dir * 0.5f + glm::vec3(0, -0.5f, 0), glm::normalize(dir * n.x + glm::vec3(0, n.y, 0)),
                  {1.0f - u, 0.0f});
        // The apex gets one vertex per segment, normal at the segment's middle, so shading stays smooth.
        float mid = (u + 0.5f / static_cast<float>(segments)) * 2.0f * kPi;
        glm::vec3 midDir(std::cos(mid), 0.0f, std::sin(mid));
        AddVertex(m, {0, 0.5f, 0}, glm::normalize(midDir * n.x + glm::vec3(0, n.y, 0)), {1.0f - u, 1.0f});
    }
    for (int j = 0; j < segments; ++j) {
        // Segment 3 uses base vertices 6 and 8 and its own apex, 7.
        uint32_t b0 = base + static_cast<uint32_t>(j * 2);
        AddTriangle(m, b0, b0 + 2, b0 + 1);
    }
    AddDisc(m, -0.5f, 0.5f, {0, -1, 0}, segments);
    return Finish(std::move(m));
}

MeshData Plane(int cells) {
    MeshData m;
    // Keeps the divisions below valid for zero or negative input.
    cells = std::max(cells, 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float fx = static_cast<float>(x) / static_cast<float>(cells);
            float fz = static_cast<float>(z) / static_cast<float>(cells);
            // The size stays 10 x 10 whatever the cell count; the default gives 121 vertices one
            // unit apart. Cells can share vertices because the normal is the same throughout.
            AddVertex(m, {(fx - 0.5f) * 10.0f, 0.0f, (fz - 0.5f) * 10.0f}, {0, 1, 0}, {fx, fz});
        }
    }
    const int stride = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // With 10 cells the stride is 11, so the cell at z = 2, x = 3 has corners 25, 26, 37
            // and 36.
            auto a = static_cast<uint32_t>(z * stride + x);
            AddTriangle(m, a, a + 1, a + stride + 1);
            AddTriangle(m, a, a + stride + 1, a + stride);
        }
    }
    return Finish(std::move(m));
}

MeshData Quad() {
    MeshData m;
    // In this order the corners wind towards +Z, so Finish turns both triangles to match the -Z
    // normal.
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return Finish(std::move(m));
}

MeshData Ramp() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    // The slope climbs 1 unit over 1 unit of depth, so its normal lies halfway between +Y and -Z.
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, glm::normalize(glm::vec3(0, 1, -1)));
    // The two triangular sides, at x = -0.5 and x = 0.5.
    for (float x : {-h, h}) {
        glm::vec3 n(x > 0 ? 1.0f : -1.0f, 0, 0);
        AddTriangle(m, AddVertex(m, {x, -h, -h}, n, {0, 0}), AddVertex(m, {x, -h, h}, n, {1, 0}),
                    AddVertex(m, {x, h, h}, n, {1, 1}));
    }
    return Finish(std::move(m));
}

MeshData Torus(int segments, int tubeSegments) {
    MeshData m;
    const float major = 0.35f, minor = 0.15f;
    // The seam is repeated in both directions, around the ring and around the tube, so u and v
    // both reach 1.
    const int stride = tubeSegments + 1;
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        float a = u * 2.0f * kPi;
        for (int j = 0; j <= tubeSegments; ++j) {
            float v = static_cast<float>(j) / static_cast<float>(tubeSegments);
            float b = v * 2.0f * kPi;
            glm::vec3 n(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
            // The tube's centre circle plus `minor` along the normal: the radius runs from 0.2 on
            // the inside to 0.5 on the outside.
            glm::vec3 p((major + minor * std::cos(b)) * std::cos(a), minor * std::sin(b),
                        (major + minor * std::cos(b)) * std::sin(a));
            AddVertex(m, p, n, {u, v});
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < tubeSegments; ++j) {
            auto a = static_cast<uint32_t>(i * stride + j);
            AddTriangle(m, a, a + 1, a + stride + 1);
            AddTriangle(m, a, a + stride + 1, a + stride);
        }
    }
    return Finish(std::move(m));
}

MeshData Star() {
    MeshData m;
    const float outer = 0.5f, inner = 0.21f, halfDepth = 0.125f, bulge = 0.09f;
    glm::vec3 rim[10];
    for (int k = 0; k < 10; ++k) {
        // Points are 36 degrees apart, starting at the top: k = 0 is an outer point at 90 degrees,
        // k = 1 an inner one at 126.
        float angle = kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
        float r = (k % 2 == 0) ? outer : inner;
        rim[k] = {std::cos(angle) * r, std::sin(angle) * r, 0.0f};
    }
    for (float side : {-1.0f, 1.0f}) {
        // The middle of each face is raised to 0.215 from the centre plane while the rim stays at
        // 0.125, so the ten triangles of a face slope differently and shade as facets.
        glm::vec3 tip(0.0f, 0.0f, side * (halfDepth + bulge));
        for (int k = 0; k < 10; ++k) {
            glm::vec3 a = rim[k] + glm::vec3(0, 0, side * halfDepth);
            glm::vec3 b = rim[(k + 1) % 10] + glm::vec3(0, 0, side * halfDepth);
            AddFlatTriangle(m, tip, a, b, {0, 0, side});
        }
    }
    for (int k = 0; k < 10; ++k) {
        glm::vec3 a = rim[k], b = rim[(k + 1) % 10];
        glm::vec3 edge = b - a;
        glm::vec3 n = glm::normalize(glm::vec3(edge.y, -edge.x, 0.0f));
        // The star surrounds the origin, so the edge's midpoint points outwards and settles the
        // sign of the normal.
        if (glm::dot(n, (a + b) * 0.5f) < 0.0f) n = -n;
        glm::vec3 front(0, 0, -halfDepth), back(0, 0, halfDepth);
        AddQuad(m, a + front, b + front, b + back, a + back, n);
    }
    return Finish(std::move(m));
}

// Must list the same names as Build; MeshLibrary prints this list when a name is unknown.
const std::vector<std::string_view>& Names() {
    static const std::vector<std::string_view> names = {"box",   "sphere", "capsule", "cylinder", "cone",
                                                        "plane", "quad",   "ramp",    "torus",    "star"};
    return names;
}

// An exact, case-sensitive match. An unknown name leaves `out` untouched.
bool Build(std::string_view name, MeshData& out) {
    if (name == "box")
        out = Box();
    else if (name == "sphere")
        out = Sphere();
    else if (name == "capsule")
        out = Capsule();
    else if (name == "cylinder")
        out = Cylinder();
    else if (name == "cone")
        out = Cone();
    else if (name == "plane")
        out = Plane();
    else if (name == "quad")
        out = Quad();
    else if (name == "ramp")
        out = Ramp();
    else if (name == "torus")
        out = Torus();
    else if (name == "star")
        out = Star();
    else
        return false;
    return true;
}

}  // namespace engine::primitives
