/*
 * Checks mesh and image data on the CPU: the built-in primitives, the library that shares meshes
 * by name, the glTF loader, and textures and bitmaps. Each primitive runs through one
 * parameterised test of its geometry, size and volume. The glTF tests build a tiny model as text,
 * with its buffer embedded in base64, write it to a temporary folder and load it back. One
 * convention runs through them all: a triangle's winding has to agree with its normals, also after
 * the loader has mirrored a model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/render/GltfLoader.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Volume by the divergence theorem: positive only when every triangle winds outward.
double SignedVolume(const MeshData& m) {
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // For a closed mesh the parts outside the surface cancel, so the sum does not depend on where
    // the origin lies. Turning every triangle round flips the sign.
    double v = 0.0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Expected bounds and volume of one primitive. The volume check runs only for values above 0,
// because an open surface such as the plane encloses nothing.
struct PrimitiveCase {
    const char* name;
    glm::vec3 min, max;
    double volume;  // < 0: open surface, not checked
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// The early checks use ASSERT because the later loops index the vertices without looking: an index
// out of range or a stray count must end the test before that.
TEST_P(PrimitiveTest, IsWellFormedSizedAndWoundOutward) {
    const PrimitiveCase& c = GetParam();
    MeshData m;
    ASSERT_TRUE(primitives::Build(c.name, m));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        EXPECT_GE(v.uv.x, -1e-4f);
        EXPECT_LE(v.uv.x, 1.0f + 1e-4f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &cc = m.vertices[m.indices[i + 2]];
        // The cross product's length is twice the triangle's area, so a length near 0 means
        // collapsed corners. Its direction follows the winding, and a positive dot product with
        // the summed vertex normals means that winding and shading face the same way.
        glm::vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
        ASSERT_GT(glm::length(face), 1e-9f) << c.name << ": degenerate triangle " << i / 3;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + cc.normal), 0.0f) << c.name << ": triangle " << i / 3;
    }
    Bounds b = m.ComputeBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.min[axis], c.min[axis], 1e-3f) << c.name << " axis " << axis;
        EXPECT_NEAR(b.max[axis], c.max[axis], 1e-3f) << c.name << " axis " << axis;
    }
    if (c.volume > 0.0) {
        // Flat triangles cut inside a curved surface, so a sphere comes out slightly below its
        // exact volume. The 5 percent allows for that but would not hide a missing part.
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 0.05) << c.name;  // tessellation loses a little
    }
}

constexpr double kPi = 3.14159265358979;
// Volumes follow from the bounds. The capsule is a cylinder of radius 0.5 and height 1 plus two
// half spheres, which makes its total height 2. The torus uses 2π²Rr² with R = 0.35 and r = 0.15,
// which add up to its outer radius of 0.5. The ramp is half the box. The last argument turns the
// primitive's name into the test's name, so names must hold only characters that GoogleTest allows
// there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0},
        PrimitiveCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0 / 3.0 * kPi * 0.125},
        PrimitiveCase{
            "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, kPi * 0.25 + 4.0 / 3.0 * kPi * 0.125},
        PrimitiveCase{"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, kPi * 0.25 * 2.0},
        PrimitiveCase{"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.25 / 3.0},
        PrimitiveCase{"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, -1},
        PrimitiveCase{"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, -1},
        PrimitiveCase{"ramp", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.5},
        PrimitiveCase{
            "torus", {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}, 2.0 * kPi* kPi * 0.35 * 0.15 * 0.15},
        PrimitiveCase{"star", {-0.4755f, -0.4045f, -0.215f}, {0.4755f, 0.5f, 0.215f}, 0.0957}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveFacing, OpenSurfacesFaceWhereDocumented) {
    MeshData plane = primitives::Plane(), quad = primitives::Quad(), ramp = primitives::Ramp();
    EXPECT_EQ(plane.vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(quad.vertices[0].normal, glm::vec3(0, 0, -1));
    // The ramp's slope rises towards +Z: its normal leans up and back towards -Z.
    bool slope = false;
    // The slope climbs one unit over one unit, so its normal is about (0, 0.71, -0.71). Faces
    // along an axis cannot meet both limits, so one match is enough to identify it.
    for (const auto& v : ramp.vertices) slope = slope || (v.normal.y > 0.5f && v.normal.z < -0.5f);
    EXPECT_TRUE(slope);
}

// Asking twice for one name must give the same mesh, not an equal one. A name that cannot be
// served gives null and a message: an unknown primitive lists the known ones, and paths that leave
// the content folder, absent files and unknown file types are refused.
TEST(MeshLibraryTest, SharesPrimitivesAndExplainsBadNames) {
    auto a = MeshLibrary::Get("primitive:box");
    auto b = MeshLibrary::Get("primitive:box");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->Name(), "primitive:box");

    std::string error;
    EXPECT_FALSE(MeshLibrary::Get("primitive:dodecahedron", &error));
    EXPECT_NE(error.find("known: box"), std::string::npos) << error;
    EXPECT_FALSE(MeshLibrary::Get("../outside.gltf", &error));
    EXPECT_FALSE(MeshLibrary::Get("/etc/passwd", &error));
    EXPECT_FALSE(MeshLibrary::Get("models/missing.gltf", &error));
    EXPECT_NE(error.find("missing.gltf"), std::string::npos) << error;
    EXPECT_FALSE(MeshLibrary::Get("notes.txt", &error));
}

TEST(MeshDataTest, PositionsAndAppendKeepSubmeshesApart) {
    MeshData a = primitives::Box();
    MeshData b = primitives::Quad();
    MeshData both = a;
    both.Append(b);
    ASSERT_EQ(both.submeshes.size(), 2u);
    EXPECT_EQ(both.submeshes[0].indexCount, a.indices.size());
    EXPECT_EQ(both.submeshes[1].firstIndex, a.indices.size());
    EXPECT_EQ(both.submeshes[1].indexCount, b.indices.size());
    // Appended indices must be shifted by the number of vertices already there, or the quad's
    // triangles would point into the box. The submesh ranges count indices, not vertices.
    EXPECT_EQ(both.indices.back(), b.indices.back() + a.vertices.size());
    EXPECT_EQ(both.Positions().size(), a.vertices.size() + b.vertices.size());
    EXPECT_EQ(both.TriangleCount(), a.TriangleCount() + b.TriangleCount());
}

// ---- glTF --------------------------------------------------------------------------------------

std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes are packed into 24 bits and read out as four groups of six. Missing bytes at
        // the end count as zero and are marked with "=": the 80-byte buffer below leaves two bytes
        // over after 26 full groups, so it ends in one "=".
        uint32_t n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

template <typename T>
void Put(std::vector<uint8_t>& out, const std::vector<T>& values) {
    // Copies the values as they lie in memory. glTF buffers are little-endian, so this relies on a
    // machine with that byte order.
    const auto* p = reinterpret_cast<const uint8_t*>(values.data());
    out.insert(out.end(), p, p + values.size() * sizeof(T));
}

// One triangle facing +Z the glTF way (counter-clockwise seen from +Z), used by two nodes: one at
// the origin, one moved +2 along glTF's X with a second, red material. `positionCount` lets a test
// claim more positions than the buffer holds.
std::filesystem::path WriteTriangleGltf(const std::filesystem::path& dir, int positionCount = 3) {
    // The order and sizes here must match the byte offsets 0, 36 and 72 in the JSON below. The
    // fourth index only pads the buffer to 80 bytes: its view covers 6 bytes, and the accessor
    // counts three.
    std::vector<uint8_t> buffer;
    Put(buffer, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes
    Put(buffer, std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes
    Put(buffer, std::vector<uint16_t>{0, 1, 2, 0});              // indices (padded), 8 bytes
    const std::string json = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0, 1]}],
  "nodes": [{"mesh": 0}, {"mesh": 1, "translation": [2, 0, 0]}],
  "meshes": [
    {"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2, "material": 0}]},
    {"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2, "material": 1}]}
  ],
  "materials": [
    {"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}},
    {"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}
  ],
  "buffers": [{"byteLength": 80, "uri": "data:application/octet-stream;base64,)" +
                             Base64(buffer) + R"("}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 6}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" +
                             std::to_string(positionCount) +
                             R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}
  ]
})";
    std::filesystem::create_directories(dir);
    auto path = dir / "triangle.gltf";
    std::ofstream(path) << json;
    return path;
}

// Gives each test its own folder, named after it and removed before and after. Only the path is
// set here, and the folder itself is made when a model is written.
class GltfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tavo_gltf_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Node transforms are baked into the vertices, so the two nodes give six vertices although they
// share one set of positions. X is negated on the way in: the corner at 1 moves to -1, and the
// node moved to 2 starts at -2.
TEST_F(GltfTest, MirrorsIntoTheEngineSpaceWithOneSubmeshPerPrimitive) {
    MeshData m;
    std::string error;
    ASSERT_TRUE(LoadGltf(WriteTriangleGltf(dir_), m, error)) << error;
    ASSERT_EQ(m.submeshes.size(), 2u);
    ASSERT_EQ(m.vertices.size(), 6u);
    // glTF's +X is the model's left: it becomes -X here; the second node sits at x = -2.
    EXPECT_EQ(m.vertices[1].position, glm::vec3(-1, 0, 0));
    EXPECT_EQ(m.vertices[3].position, glm::vec3(-2, 0, 0));
    EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
    // Still facing +Z: the winding agrees with the normals after the mirror.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        // Mirroring one axis alone would turn each triangle to face the other way. The loader has
        // to swap the winding as well, which a positive z in the cross product confirms.
        glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
    }
    EXPECT_EQ(m.submeshes[0].baseColor, glm::vec4(1.0f));
    EXPECT_EQ(m.submeshes[1].baseColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.submeshes[1].firstIndex, 3u);
}

TEST_F(GltfTest, RefusesAccessorsThatRunPastTheirBuffer) {
    MeshData m;
    std::string error;
    // A count of 1000 positions needs 12000 bytes, but the view holds 36. The loader must refuse
    // this instead of reading beyond the buffer, and say why.
    EXPECT_FALSE(LoadGltf(WriteTriangleGltf(dir_, 1000), m, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LoadGltf(dir_ / "absent.gltf", m, error));
}

TEST_F(GltfTest, LibraryLoadsModelsOnceByContentPath) {
    WriteTriangleGltf(dir_ / "models");
    auto a = MeshLibrary::Get("models/triangle.gltf", dir_);
    auto b = MeshLibrary::Get("models/triangle.gltf", dir_);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->SubmeshCount(), 2);
    // The second triangle reaches from 2 to 3 along X in the file, so after mirroring the model's
    // lowest x is -3.
    EXPECT_NEAR(a->LocalBounds().min.x, -3.0f, 1e-5f);
}

// Built-in textures need no content folder. The soft circle is nearly opaque in the middle and
// fully clear in the corner. An absent file and a path leading out of the folder both give null.
TEST(TextureTest, BuiltinsAndMissingFiles) {
    auto white = Texture::Get("builtin:white");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->GetImage().At(0, 0), glm::u8vec4(255));
    auto soft = Texture::Get("builtin:softcircle");
    ASSERT_TRUE(soft);
    const Bitmap& image = soft->GetImage();
    EXPECT_GT(image.At(image.width / 2, image.height / 2).a, 200);
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_FALSE(Texture::Get("textures/none.png", std::filesystem::temp_directory_path()));
    EXPECT_FALSE(Texture::Get("../escape.png"));
}

TEST(ImageTest, DownsamplesByBoxFilterAndRoundTripsThroughPng) {
    Bitmap image(4, 2, {0, 0, 0, 255});
    image.Set(0, 0, {255, 255, 255, 255});
    image.Set(1, 1, {255, 255, 255, 255});
    // Each 2 by 2 block becomes one pixel. The left block holds two white and two black pixels, so
    // 510 / 4 = 127.5, which rounds to 128; the right block is all black. Alpha stays 255
    // throughout.
    Bitmap half = image.Downsampled(2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0), glm::u8vec4(128, 128, 128, 255));
    EXPECT_EQ(half.At(1, 0), glm::u8vec4(0, 0, 0, 255));

    auto path = std::filesystem::temp_directory_path() / "tavo_image_test" / "round.png";
    // The test does not create this folder, so saving has to. The comparison after loading is
    // exact, as PNG loses nothing.
    ASSERT_TRUE(image.SavePng(path));
    Bitmap back;
    ASSERT_TRUE(Bitmap::LoadPng(path, back));
    EXPECT_EQ(back.pixels, image.pixels);
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace engine
