/*
 * Plays the shipped animation demo scene with animation and sound but no renderer, and checks that
 * picture and sound agree. The real scene file is read, stripped of component types that are not
 * registered here, and saved in a temporary content folder that links to the real assets. The
 * world then loads it by name like any other scene. From there the test moves forward in fractions
 * of a second and compares the box's pose with what its audio source is doing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// The demo scene without the components of modules this test does not link (the renderer's), so
// the animation and sound in the real file are what runs.
std::set<std::string> DropUnknownComponents(Json& object) {
    // Edits the object in place, children included, and returns the removed type names so that the
    // caller can judge them.
    std::set<std::string> dropped;
    if (object.contains("components")) {
        // The kept components are collected in a new array, which avoids erasing from the one
        // being walked and preserves their order.
        Json kept = Json::array();
        for (Json& c : object["components"]) {
            std::string type = c.value("type", "");
            if (TypeRegistry::Get().Find(type))
                kept.push_back(c);
            else
                dropped.insert(type);
        }
        object["components"] = kept;
    }
    if (object.contains("children")) {
        for (Json& child : object["children"]) dropped.merge(DropUnknownComponents(child));
    }
    return dropped;
}

TEST(AnimDemoScene, TheBoxBouncesAndEachLandingIsHeard) {
    // Registration must come first: the filter asks the registry, and would otherwise strip the
    // animation and audio components too.
    RegisterAnimTypes();
    RegisterAudioTypes();
    fs::path content = fs::path(TAVO_SOURCE_DIR) / "content";
    Json scene = Json::parse(std::ifstream(content / "scenes" / "AnimDemo.json"));
    std::set<std::string> dropped;
    for (Json& object : scene["objects"]) dropped.merge(DropUnknownComponents(object));
    // Only these types may go missing. If an Animator or AudioSource were dropped, the test would
    // fail here with its name.
    for (const std::string& type : dropped)
        EXPECT_TRUE(type == "MeshRenderer" || type == "Camera" || type == "Light") << type;
    engine::testing::TempDir folder("tavo-anim-demo");
    const fs::path& root = folder.Path();
    fs::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(root / "scenes" / "AnimDemo.json") << scene.dump();
    // The world reads every asset from its own content folder: lend it the real ones.
    for (const char* folder : {"animators", "clips", "sounds", "music"})
        fs::create_directory_symlink(content / folder, root / folder);

    LoopbackWorld w;
    auto* library = w.world.AddSystem<ContentLibrary>(root);
    // The library has to be the scene source before LoadSceneNow can find the scene by name.
    w.world.SetSceneSource(library);
    w.world.AddSystem<AnimationSystem>(w.world);
    ASSERT_TRUE(w.world.LoadSceneNow("AnimDemo"));

    Object* bouncer = w.world.Find("Bouncer");
    ASSERT_NE(bouncer, nullptr);
    auto* thud = bouncer->GetComponent<AudioSource>();
    auto* animator = bouncer->GetComponent<Animator>();
    auto* music = w.world.Find("Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(thud && animator && music);

    std::vector<float> first = w.Run(1.0f / 60.0f);  // the clip starts on a landing
    EXPECT_TRUE(thud->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->clip->Streamed());
    EXPECT_GT(Peak(Channel(first, 0)), 0.01f);

    // Together with the first frame this makes 30/60 s, half of the one-second hop.
    w.Run(29.0f / 60.0f);
    EXPECT_NEAR(bouncer->GetTransform().LocalPosition().y, 2.0f, 0.02f);  // the top of the hop
    EXPECT_NEAR(bouncer->GetTransform().LocalEulerAngles().y, 180.0f, 1.0f);
    EXPECT_FALSE(thud->IsPlaying());  // a short thud

    // 62 frames have now passed, about 1.033 s. The landing at 1 s is two frames back, so the thud
    // is roughly 0.033 s in, under the 0.05 limit.
    w.Run(32.0f / 60.0f);  // past the next landing
    EXPECT_TRUE(thud->IsPlaying());
    EXPECT_LT(thud->Time(), 0.05f);

    // Resting settles the box at 0.5 and must leave the music alone.
    animator->SetBool("rest", true);
    w.Run(0.5f);
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_NEAR(bouncer->GetTransform().LocalPosition().y, 0.5f, 1e-3);
    EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
}  // namespace engine::test
