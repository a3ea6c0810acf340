/*
 * Checks how materials and render settings are read from JSON, and how materials are then shared
 * between renderers. The reading tests work on parsed JSON alone. The content tests write a small
 * project into a temporary folder and load scenes from it, so a material name passes from the
 * scene file through the material library to the renderers. That library is shared by the whole
 * process, and the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// One object sets many keys at once, each to a value that can be told from a plain white material.
// Keys with a leading underscore are kept as custom properties, a number as a float and a colour
// string as a colour, and "comment" is accepted without effect.
TEST(MaterialReadTest, ReadsEveryKey) {
    Material m;
    std::string error;
    ASSERT_TRUE(m.Read(nlohmann::json::parse(R"({
        "color": "#ff880080", "lit": false, "blend": "additive", "fade": 0.25, "texture": "builtin:softcircle",
        "tiling": [4, 2], "vertexColors": true, "doubleSided": true, "fog": false, "receiveShadows": false,
        "rim": 0.9, "emission": [0.1, 0.2, 0.3], "_wobble": 3, "_tint": "#00ff00", "comment": "any"})"),
                       error, "/content"))
        << error;
    // The digits are read as red, green, blue, alpha and divided by 255 with no gamma step: 88 is
    // 136, so green is about 0.533, and 80 is 128, so alpha is about 0.502.
    EXPECT_NEAR(m.color.g, 0x88 / 255.0f, 1e-6f);
    EXPECT_NEAR(m.color.a, 0x80 / 255.0f, 1e-6f);
    EXPECT_FALSE(m.lit);
    EXPECT_EQ(m.blend, BlendMode::Additive);
    EXPECT_FLOAT_EQ(m.fade, 0.25f);
    EXPECT_EQ(m.tiling, glm::vec2(4, 2));
    EXPECT_TRUE(m.vertexColors && m.doubleSided && !m.fog && !m.receiveShadows);
    EXPECT_FLOAT_EQ(m.rim, 0.9f);
    EXPECT_EQ(m.emission, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(m.GetFloat("_wobble"), 3.0f);
    EXPECT_EQ(m.GetColor("_tint"), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(m.TextureAsset());
}

// A bad entry must fail the read, and the message must name the key so that an author can find it.
// The rows cover an unknown key, wrong types, a colour with five digits, a tiling with one number,
// a texture path that climbs out of the content folder, a custom property that is neither number
// nor colour, and a document that is not an object.
TEST(MaterialReadTest, RejectsBadEntriesByName) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"colour": "#ffffff"})", "unknown material key \"colour\""},
        {R"({"color": "orange"})", "\"color\""},
        {R"({"color": "#12345"})", "\"color\""},
        {R"({"lit": 1})", "\"lit\""},
        {R"({"blend": "multiply"})", "\"blend\""},
        {R"({"fade": "half"})", "\"fade\""},
        {R"({"tiling": [1]})", "\"tiling\""},
        {R"({"texture": "../secret.png"})", "\"texture\""},
        {R"({"_odd": [1, 2]})", "\"_odd\""},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : cases) {
        Material m;
        std::string error;
        EXPECT_FALSE(m.Read(nlohmann::json::parse(c.json), error, "/content")) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

// "_color" and "_fade" are other names for the color and fade fields, while further names are
// stored as they come. Fade then decides how the material is drawn: 0 is invisible, 0.5 is
// blended, and 1 or more counts as fully opaque.
TEST(MaterialPropertyTest, NamedPropertiesReachTheFieldsTheGameChanges) {
    Material m;
    m.SetColor("_color", {0.2f, 0.4f, 0.6f, 1.0f});
    m.SetFloat("_fade", 0.0f);
    m.SetFloat("_custom", 7.0f);
    EXPECT_EQ(m.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(m.fade, 0.0f);
    EXPECT_TRUE(m.IsInvisible());
    EXPECT_FLOAT_EQ(m.GetFloat("_custom"), 7.0f);
    // The second argument is what comes back when the property was never set.
    EXPECT_FLOAT_EQ(m.GetFloat("_absent", -1.0f), -1.0f);
    EXPECT_TRUE(m.HasProperty("_custom"));
    EXPECT_FALSE(m.HasProperty("_absent"));
    m.SetFloat("_fade", 0.5f);
    EXPECT_TRUE(m.IsBlended());
    EXPECT_FALSE(m.IsInvisible());
    // A faded material past 1 (a fade that counts up from an impact) draws fully.
    m.SetFloat("_fade", 3.0f);
    EXPECT_FALSE(m.IsBlended());
}

// Scenes naming materials, in a throwaway content folder.
class MaterialContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Component types must be registered before a scene is loaded, or "MeshRenderer" in the
        // scene files would mean nothing to the loader.
        RegisterRenderTypes();
        MaterialLibrary::Clear();
        // The folder carries the test's name so that tests running side by side do not share one.
        // Removing it first clears what an interrupted run may have left.
        root_ = std::filesystem::temp_directory_path() /
                ("tavo-materials-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "materials");
        Write("project.json", "{}");
        Write("materials/Secret.json", R"({"color": "#336699", "blend": "transparent"})");
    }
    void TearDown() override {
        MaterialLibrary::Clear();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete when the statement ends
        // and can be loaded at once. It does not create folders: SetUp has to have made them.
        std::ofstream(root_ / relative) << text;
    }
    // The library lists scene files when it starts, so it starts once they are written.
    bool Load(const char* scene) {
        // The library is added on the first load only. A test that loads again reuses it, so
        // scenes loaded later need a name that was already on disk then, as with the rewritten
        // "Bad" scene below.
        if (!library_) {
            library_ = world_.AddSystem<ContentLibrary>(root_);
            world_.SetSceneSource(library_);
        }
        return world_.LoadSceneNow(scene);
    }

    std::filesystem::path root_;
    World world_;
    ContentLibrary* library_ = nullptr;
};

// A material named in a scene is one object for its users: WallA, WallB and a direct request to
// the library give the same pointer. The lamp's inline material belongs to the lamp and its
// copies.
TEST_F(MaterialContentTest, SharedMaterialIsOneObjectAcrossRenderersAndCopies) {
    Write("scenes/Cave.json", R"({"objects": [
        {"name": "WallA", "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": "Secret"}]},
        {"name": "WallB", "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": "Secret"}]},
        {"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "primitive:sphere",
                                         "material": {"color": "#ffee00", "lit": false}}]}]})");
    ASSERT_TRUE(Load("Cave"));
    auto* a = world_.Find("WallA")->GetComponent<MeshRenderer>();
    auto* b = world_.Find("WallB")->GetComponent<MeshRenderer>();
    auto* lamp = world_.Find("Lamp")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a->material && b->material && lamp->material);
    EXPECT_EQ(a->material.Get(), b->material.Get());
    EXPECT_EQ(a->material.Get(), MaterialLibrary::Get("Secret", root_).get());
    EXPECT_EQ(a->mesh->Name(), "primitive:box");

    // A change made through the library reaches both walls without touching either renderer, while
    // the lamp, with its own material, stays visible.
    MaterialLibrary::Get("Secret", root_)->SetFloat("_fade", 0.0f);
    EXPECT_TRUE(a->MaterialFor(0)->IsInvisible());
    EXPECT_TRUE(b->MaterialFor(0)->IsInvisible());
    EXPECT_FALSE(lamp->MaterialFor(0)->IsInvisible());
    EXPECT_FALSE(lamp->material->lit);

    // A copy shares the inline material too, as prefab instances do; making one unique splits it off.
    Object* copy = world_.Instantiate(*world_.Find("Lamp"));
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->material.Get(), lamp->material.Get());
    Material* own = copied->MakeMaterialUnique();
    // The second call returns the same object, since the material is already the renderer's own.
    // Game code can therefore call it repeatedly without piling up copies or losing earlier
    // changes.
    EXPECT_EQ(copied->MakeMaterialUnique(), own);
    own->SetColor("_color", {1, 0, 0, 1});
    EXPECT_NE(lamp->material->color, own->color);
}

// Each row rewrites the same scene with one broken component. The load must fail, and the log must
// name both the bad value and the object that holds it.
TEST_F(MaterialContentTest, BadMaterialsAndMeshesFailTheLoadWithTheirNames) {
    struct Case {
        const char* component;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "primitive:box", "material": "Nowhere"})", "Nowhere"},
        {R"({"type": "MeshRenderer", "mesh": "primitive:box", "material": {"shiny": true}})", "shiny"},
        {R"({"type": "MeshRenderer", "mesh": "primitive:blob"})", "primitive:blob"},
        {R"({"type": "MeshRenderer", "mesh": 3})", "mesh name"},
    };
    for (const Case& c : cases) {
        Write("scenes/Bad.json",
              std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
        // Made anew for each row, so a message from an earlier row cannot satisfy the checks for
        // this one.
        LogCapture log;
        EXPECT_FALSE(Load("Bad")) << c.component;
        EXPECT_TRUE(log.Contains(c.mentions)) << c.component;
        EXPECT_TRUE(log.Contains("Thing")) << c.component;
    }
}

// Ambient and sky each take either an object with two colours or a single colour used for both.
// Unknown scene keys such as "gravity" are passed over, and a cloud cover of 3 is cut to 1.
TEST(RenderSettingsTest, ReadsFogAmbientAndSkyInBothForms) {
    std::vector<std::string> problems;
    RenderSettings s = RenderSettings::FromJson(nlohmann::json::parse(R"({
        "fog": {"enabled": true, "color": "#ff0000", "start": 5, "end": 50},
        "ambient": {"sky": "#0000ff", "ground": "#00ff00"},
        "sky": {"top": "#000000", "bottom": "#ffffff", "sun": 4, "clouds": 3, "horizonFog": true},
        "gravity": [0, -9.8, 0]})"),
                                                &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(s.fogEnabled);
    EXPECT_EQ(s.fogColor, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(s.fogStart, 5.0f);
    EXPECT_FLOAT_EQ(s.fogEnd, 50.0f);
    EXPECT_EQ(s.ambientSky, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(s.ambientGround, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(s.skyTop, glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(s.sunSize, 4.0f);
    EXPECT_FLOAT_EQ(s.cloudCover, 1.0f) << "cover is a share";
    EXPECT_TRUE(s.horizonFog);

    RenderSettings flat =
        RenderSettings::FromJson(nlohmann::json::parse(R"({"ambient": "#808080", "sky": "#102030"})"));
    EXPECT_EQ(flat.ambientSky, flat.ambientGround);
    EXPECT_EQ(flat.skyTop, flat.skyBottom);
    EXPECT_FALSE(flat.fogEnabled);

    // The list is still empty here. The three problems are an "enabled" that is not a boolean, the
    // unknown fog key "density", and a sky that is neither a colour nor an object.
    RenderSettings::FromJson(nlohmann::json::parse(R"({"fog": {"enabled": "yes", "density": 2}, "sky": 4})"),
                             &problems);
    EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
}  // namespace engine
