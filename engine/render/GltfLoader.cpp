/*
 * Turns a .gltf or .glb file into one engine mesh. LoadGltf parses it with tinygltf, walks the
 * node tree of one scene while multiplying the node matrices downward, and hands each primitive
 * with its world matrix to AddPrimitive. That reads the attributes through AccessorReader, bakes
 * the transform and the X mirror into the vertices, and appends the result as a part with one
 * submesh. A primitive that can't be used is skipped without stopping the load, which fails only
 * when parsing fails or no indices came out at all.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <functional>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Reads one accessor as floats, checking every byte against its buffer.
class AccessorReader {
  public:
    // Each early return leaves valid_ false, so check Valid() before reading a value; Count() and
    // Components() may already be set on an invalid reader. A missing attribute arrives as index
    // -1 and stops at the first test.
    AccessorReader(const tinygltf::Model& model, int index) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) return;
        const auto& accessor = model.accessors[static_cast<size_t>(index)];
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
            return;
        // A sparse accessor replaces some of its elements from a second list, which this class
        // doesn't read, so the base values alone would be wrong.
        if (accessor.sparse.isSparse) return;
        const auto& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return;
        const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)];
        components_ = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        componentSize_ = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        // ByteStride gives the packed element size when the view sets no stride and -1 when the
        // layout is invalid, hence the signed variable.
        int stride = accessor.ByteStride(view);
        if (components_ <= 0 || componentSize_ <= 0 || stride <= 0) return;
        count_ = accessor.count;
        stride_ = static_cast<size_t>(stride);
        type_ = accessor.componentType;
        normalized_ = accessor.normalized;
        const size_t start = view.byteOffset + accessor.byteOffset;
        const size_t element = static_cast<size_t>(components_ * componentSize_);
        // Must come before the next line, where count_ - 1 would wrap around for zero.
        if (count_ == 0) return;
        // The last element needs only its own bytes, not a full stride. Three float vec3 at stride
        // 32 from start 0 need 32 * 2 + 12 = 76 bytes, not 96.
        const size_t needed = start + stride_ * (count_ - 1) + element;
        if (needed > buffer.data.size() || needed > view.byteOffset + view.byteLength) return;
        data_ = buffer.data.data() + start;
        valid_ = true;
    }

    bool Valid() const { return valid_; }
    size_t Count() const { return count_; }
    int Components() const { return components_; }

    // Does no range checks of its own: the reader must be valid, i below Count() and c below
    // Components(). Normalized integers are scaled to 0..1, or to -1..1 when signed.
    float Get(size_t i, int c) const {
        const unsigned char* p = data_ + i * stride_ + static_cast<size_t>(c * componentSize_);
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied instead of cast, as the bytes need not be aligned for a float.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized_ ? *p / 255.0f : static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto v = static_cast<float>(static_cast<int8_t>(*p));
                // The lowest value overshoots: -128 / 127 is about -1.008, so it is held at -1.
                return normalized_ ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized_ ? v / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return normalized_ ? std::max(static_cast<float>(v) / 32767.0f, -1.0f)
                                   : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }
    // Stays in integers because a float can't hold each index above 2^24: 16777217 would come back
    // as 16777216. Reads the first component only, so AddPrimitive asks for one-component
    // accessors.
    uint32_t GetIndex(size_t i) const {
        const unsigned char* p = data_ + i * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                return 0;
        }
    }

  private:
    const unsigned char* data_ = nullptr;
    size_t count_ = 0;
    size_t stride_ = 0;
    int components_ = 0;
    int componentSize_ = 0;
    int type_ = 0;
    bool normalized_ = false;
    bool valid_ = false;
};

// The node's local transform. A full matrix wins over separate parts, and a part that is absent
// stays identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(node.matrix.data());
        return glm::mat4(m);
    }
    glm::mat4 t(1.0f), r(1.0f), s(1.0f);
    if (node.translation.size() == 3)
        t = glm::translate(glm::mat4(1.0f), glm::vec3(glm::make_vec3(node.translation.data())));
    if (node.rotation.size() == 4) {
        // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
        glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                    static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        r = glm::mat4_cast(q);
    }
    if (node.scale.size() == 3) s = glm::scale(glm::mat4(1.0f), glm::vec3(glm::make_vec3(node.scale.data())));
    // Scale acts first and translation last: with scale 2 and translation (5, 0, 0), the point (1,
    // 0, 0) goes to 2 and then to 7.
    return t * r * s;
}

// Follows material, texture and image by index and gives null at the first link that is absent or
// out of range. Only 8-bit RGBA images are taken.
std::shared_ptr<const Texture> BaseTexture(const tinygltf::Model& model, int materialIndex,
                                           const std::filesystem::path& path) {
    if (materialIndex < 0 || materialIndex >= static_cast<int>(model.materials.size())) return nullptr;
    int textureIndex =
        model.materials[static_cast<size_t>(materialIndex)].pbrMetallicRoughness.baseColorTexture.index;
    if (textureIndex < 0 || textureIndex >= static_cast<int>(model.textures.size())) return nullptr;
    int source = model.textures[static_cast<size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(model.images.size())) return nullptr;
    const auto& image = model.images[static_cast<size_t>(source)];
    if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8) return nullptr;
    Bitmap pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.pixels = image.image;
    if (pixels.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return nullptr;
    // The image index keeps several images of one model apart, as in "hero.glb#2". Each call
    // builds a new Texture, even for an image used before.
    return std::make_shared<const Texture>(path.filename().string() + "#" + std::to_string(source),
                                           std::move(pixels));
}

// Gathers everything in a local part and appends it as the last step, so a false return leaves
// `out` as it was.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& world,
                  const std::filesystem::path& path, MeshData& out) {
    // -1 is tinygltf's value for a mode that was not set; glTF's default is triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return false;
    auto find = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    AccessorReader positions(model, find("POSITION"));
    if (!positions.Valid() || positions.Components() != 3) return false;
    AccessorReader normals(model, find("NORMAL"));
    AccessorReader uvs(model, find("TEXCOORD_0"));
    AccessorReader colors(model, find("COLOR_0"));
    // Optional attributes are read with the position's index, so one with a different count is
    // ignored as if it were absent.
    const bool hasNormals =
        normals.Valid() && normals.Components() == 3 && normals.Count() == positions.Count();
    const bool hasUvs = uvs.Valid() && uvs.Components() == 2 && uvs.Count() == positions.Count();
    const bool hasColors = colors.Valid() && colors.Components() >= 3 && colors.Count() == positions.Count();

    // Into the engine's left-handed space: mirror X after the node transforms.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    const glm::mat4 m = mirror * world;
    // The inverse transpose keeps normals perpendicular under uneven scale: for scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // The mirror alone has determinant -1, so an ordinary node flips. A node that itself mirrors
    // one axis gives -1 * -1 = 1, and its corner order is left alone.
    const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;

    MeshData part;
    part.vertices.resize(positions.Count());
    for (size_t i = 0; i < positions.Count(); ++i) {
        Vertex& v = part.vertices[i];
        glm::vec3 p(positions.Get(i, 0), positions.Get(i, 1), positions.Get(i, 2));
        v.position = glm::vec3(m * glm::vec4(p, 1.0f));
        if (hasNormals) {
            glm::vec3 n(normals.Get(i, 0), normals.Get(i, 1), normals.Get(i, 2));
            float length = glm::length(normalMatrix * n);
            // A zero-length normal can't be normalized, so it points up instead.
            v.normal = length > 1e-12f ? normalMatrix * n / length : glm::vec3(0, 1, 0);
        }
        if (hasUvs) v.uv = {uvs.Get(i, 0), uvs.Get(i, 1)};
        if (hasColors) {
            glm::vec4 c(colors.Get(i, 0), colors.Get(i, 1), colors.Get(i, 2),
                        colors.Components() == 4 ? colors.Get(i, 3) : 1.0f);
            // Adding 0.5 makes the cut to a whole number round: 0.5 gives 128, and 1.0 gives
            // 255.5, stored as 255. The clamp comes first because larger values would not fit a
            // byte.
            v.color = glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    if (primitive.indices >= 0) {
        AccessorReader indices(model, primitive.indices);
        if (!indices.Valid() || indices.Components() != 1) return false;
        // Leftover indices that don't fill a triangle are dropped: seven indices give two
        // triangles.
        for (size_t i = 0; i + 2 < indices.Count(); i += 3) {
            uint32_t a = indices.GetIndex(i), b = indices.GetIndex(i + 1), c = indices.GetIndex(i + 2);
            // One index past the vertices gives up the whole primitive, not just its triangle.
            if (a >= positions.Count() || b >= positions.Count() || c >= positions.Count()) return false;
            part.indices.insert(part.indices.end(), {a, b, c});
        }
    } else {
        // Without indices, each three vertices in a row form a triangle.
        for (uint32_t i = 0; i + 2 < positions.Count(); i += 3)
            part.indices.insert(part.indices.end(), {i, i + 1, i + 2});
    }
    // The mirror (or a mirrored node) turns fronts inside out; swapping two corners turns them back.
    if (flip) {
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3)
            std::swap(part.indices[i + 1], part.indices[i + 2]);
    }
    // Runs after the corner swap so that it works on the final triangle order.
    if (!hasNormals) part.RecalculateNormals();
    if (part.indices.empty()) return false;

    // The range starts at 0 because it covers this part alone, not what `out` already holds.
    Submesh submesh{0, static_cast<uint32_t>(part.indices.size())};
    if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size())) {
        const auto& factor =
            model.materials[static_cast<size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4)
            submesh.baseColor = glm::vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                          static_cast<float>(factor[2]), static_cast<float>(factor[3]));
        submesh.baseTexture = BaseTexture(model, primitive.material, path);
    }
    part.submeshes.push_back(std::move(submesh));
    out.Append(part);
    return true;
}

}  // namespace

// A parse failure leaves `out` untouched; past that point its old content is gone, even when the
// result is false.
bool LoadGltf(const std::filesystem::path& path, MeshData& out, std::string& error) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string warning;
    bool ok = path.extension() == ".glb" ? loader.LoadBinaryFromFile(&model, &error, &warning, path.string())
                                         : loader.LoadASCIIFromFile(&model, &error, &warning, path.string());
    if (!ok) {
        if (error.empty()) error = "unreadable glTF file";
        return false;
    }
    out = MeshData{};
    // A std::function because the lambda calls itself by name.
    std::function<void(int, const glm::mat4&, int)> visit = [&](int nodeIndex, const glm::mat4& parent,
                                                                int depth) {
        // The depth limit ends the recursion when the file's nodes form a loop. Roots have depth
        // 0, so a node 64 levels down is still drawn.
        if (nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) return;
        const auto& node = model.nodes[static_cast<size_t>(nodeIndex)];
        // The parent goes on the left, so the node's own transform applies first. A mesh used by
        // two nodes is added twice, once at each place.
        glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
            for (const auto& primitive : model.meshes[static_cast<size_t>(node.mesh)].primitives)
                AddPrimitive(model, primitive, world, path, out);
        }
        for (int child : node.children) visit(child, world, depth + 1);
    };
    // A negative default means the file names none, and the first scene is used.
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[static_cast<size_t>(sceneIndex)].nodes) visit(node, glm::mat4(1.0f), 0);
    } else {
        // No scene: every mesh once, untransformed.
        for (const auto& mesh : model.meshes) {
            for (const auto& primitive : mesh.primitives)
                AddPrimitive(model, primitive, glm::mat4(1.0f), path, out);
        }
    }
    if (out.indices.empty()) {
        error = "no triangle primitives";
        return false;
    }
    return true;
}

}  // namespace engine
