/*
 * Derives bounds, normals and winding from CPU-side triangle data, and joins one mesh to another.
 * Mesh wraps that data with an id from a process-wide counter. Data is replaced whole through
 * SetData, which recomputes the bounds and raises the revision, so a holder can compare revisions
 * to notice a change.
 */
#include "engine/render/Mesh.h"

#include <utility>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    // The box starts at the first vertex, not at zero, so a mesh away from the origin does not get
    // bounds that include the origin.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const auto& v : vertices) b.Encapsulate(v.position);
    return b;
}

std::vector<glm::vec3> MeshData::Positions() const {
    std::vector<glm::vec3> out;
    out.reserve(vertices.size());
    for (const auto& v : vertices) out.push_back(v.position);
    return out;
}

void MeshData::RecalculateNormals() {
    for (auto& v : vertices) v.normal = glm::vec3(0.0f);
    // The i + 2 test skips an incomplete last triangle and needs no subtraction, which would wrap
    // on an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // The cross product is left unnormalized: its length is twice the triangle's area, which
        // is what weights the sum.
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) {
        float length = glm::length(v.normal);
        // Vertices with no triangle, or whose triangles cancel out, get straight up instead of a
        // division by zero.
        v.normal = length > 1e-12f ? v.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void MeshData::OrientToNormals() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two indices reverses the winding and leaves the vertices alone.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
}

void MeshData::Append(const MeshData& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto firstIndex = static_cast<uint32_t>(indices.size());
    // An empty list means one submesh over everything, which stops holding once an entry is added,
    // so the old range is written out first. Appending 6 indices to 36 gives {0, 36} and {36, 6}.
    if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, firstIndex});
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) indices.push_back(index + base);
    if (other.submeshes.empty()) {
        submeshes.push_back({firstIndex, static_cast<uint32_t>(other.indices.size())});
    } else {
        for (Submesh s : other.submeshes) {
            s.firstIndex += firstIndex;
            submeshes.push_back(std::move(s));
        }
    }
}

namespace {
uint64_t NextMeshId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Mesh::Mesh(std::string name, MeshData data)
    : name_(std::move(name)), data_(std::move(data)), bounds_(data_.ComputeBounds()), id_(NextMeshId()) {}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.ComputeBounds();
    ++revision_;
}

// The index must be below SubmeshCount(); it is not checked against the list.
Submesh Mesh::GetSubmesh(int index) const {
    if (data_.submeshes.empty()) return {0, static_cast<uint32_t>(data_.indices.size())};
    return data_.submeshes[static_cast<size_t>(index)];
}

}  // namespace engine
