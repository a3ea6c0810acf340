// The art kit's models: every model a scene or prefab names is committed and loads, and every
// committed model carries the vertex colours its material multiplies (a model exported without
// them would draw plain white).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/GltfLoader.h"

namespace {

namespace fs = std::filesystem;
// The root is a compile-time path, so the tests read the source tree whatever directory they are
// started from. Model names in scenes are relative to it.
const fs::path kContent = fs::path(TAVO_SOURCE_DIR) / "content";

// Searches the raw text instead of parsing it, so a model is found under whatever key names it.
// The set folds repeated names together, and subfolders are not entered.
std::set<std::string> ModelsNamedByContent() {
    std::set<std::string> names;
    // The quotes must enclose the whole path: "models/a.glb" in a scene matches, and group 1 gives
    // models/a.glb without them.
    const std::regex model(R"re("(models/[^"]+\.(glb|gltf))")re");
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::directory_iterator(kContent / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), model), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    }
    return names;
}

TEST(ArtModels, EveryModelContentNamesExistsAndLoads) {
    const auto names = ModelsNamedByContent();
    // With no names the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty()) << "no scene names a model: the gallery at least should";
    for (const auto& name : names) {
        engine::MeshData data;
        std::string error;
        EXPECT_TRUE(engine::LoadGltf(kContent / name, data, error)) << name << ": " << error;
    }
}

TEST(ArtModels, EveryCommittedModelHasVertexColours) {
    int models = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "models")) {
        if (entry.path().extension() != ".glb") continue;
        ++models;
        engine::MeshData data;
        std::string error;
        // Stops at the first model that fails to load, since the checks below need its data.
        ASSERT_TRUE(engine::LoadGltf(entry.path(), data, error)) << entry.path() << ": " << error;
        EXPECT_GT(data.TriangleCount(), 0u) << entry.path();
        bool coloured = false;
        // One vertex that differs from opaque white is enough.
        for (const auto& v : data.vertices) coloured = coloured || v.color != glm::u8vec4(255);
        EXPECT_TRUE(coloured) << entry.path().filename() << " has no vertex colours";
    }
    EXPECT_GT(models, 0);
}

}  // namespace
