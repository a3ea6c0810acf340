// The shipped effects: every effect the game plays by name is in the catalogue and is both seen
// and heard, and (where a GL context can be made) shows up on screen where it is played.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/render/Window.h"
#include "game/collectibles/RegisterCollectiblesTypes.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "tests/game/levelplay/ShippedContent.h"

namespace game::testing {
namespace {

// Every effect name the game's components play.
const char* const kGameEffects[] = {
    "Checkpoint_Effect", "PlayerSpawnEffect", "Coin_PickUp_Effect", "Coin_Medium_PickUp_Effect",
    "Coin_Large_PickUp_Effect", "Star_PickUp_Effect", "1Up_PickUp_Effect", "Coin_Appear_Effect",
    "PrizeAppearEffect", "AllCoinsEffect", "GiftOpenEffect", "Jump_Effect", "Double_Jump_Effect",
    "Start_Sprint_Effect", "EnemyDeathEffect", "Jump_Effect_Skull", "Stomp_Land_Effect_Skull",
    "Bully_Bop_Effect", "Bully_Stomp_Effect", "Bully_Step_Effect", "Skid_Effect", "ExplosionEffect",
    "PoofSmallEffect", "SpinnerActivateEffect", "SpinnerBounceEffect",
    // The heroine's, by the names her prefab gives her world interaction.
    "Player_Death_Effect", "Player_Hurt_Effect", "Bop_Effective_Effect", "Bop_Ineffective_Effect",
    "PowerUp_Gain_Effect", "PowerUp_Loss_Effect"};

const char* const kEffectsObject =
    R"({"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]})";

class EffectPrefabs : public ShippedContent {
  protected:
    void SetUp() override {
        ShippedContent::SetUp();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        // The explosion carries the blast volume that sets off bombs and hurts.
        engine::RegisterPhysicsTypes();
        // The coin and life effects carry their rewards.
        RegisterCollectiblesTypes();
    }
};

TEST_F(EffectPrefabs, EveryEffectTheGamePlaysIsInTheCatalogueAndIsSeenAndHeard) {
    ASSERT_TRUE(LoadStage(kEffectsObject));
    Frames(1);
    TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(world);
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->GetObject().Path(), "RequiredLevelObjects/CommonEffects");
    for (const auto& copy : effects->effectsPool) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->ActiveSelf());
        // Making the pool must not set off every sound in it at once.
        std::vector<engine::AudioSource*> sources;
        copy->GetComponentsInChildren(sources, true);
        for (auto* source : sources) EXPECT_FALSE(source->IsPlaying()) << copy->Name();
    }

    for (const char* name : kGameEffects) {
        SCOPED_TRACE(name);
        engine::Object* played = effects->PlayEffectAtLocation(name, {1, 2, 3}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(played, nullptr);
        auto* particles = played->GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->looping) << "an effect ends by itself";
        auto* sound = played->GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->clip);
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_FALSE(sound->loop);
    }
    Frames(3);
    for (const char* name : kGameEffects) {
        engine::Object* shown = world.Find(std::string("RequiredLevelObjects/CommonEffects/") + name);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_GT(shown->GetComponentInChildren<engine::ParticleSystem>()->ParticleCount(), 0) << name;
    }
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

// ---- on screen ----------------------------------------------------------------------------------

constexpr int kWidth = 640;
constexpr int kHeight = 360;

engine::Window* PictureWindow(std::string& why) {
    static std::string error;
    static std::unique_ptr<engine::Window> window = [] {
        engine::WindowOptions options;
        options.title = "effect pictures";
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        return engine::Window::Create(options, &error);
    }();
    why = error;
    return window.get();
}

// Pixels of [x0, x1) x [y0, y1) that differ clearly between two frames.
int Changed(const engine::Bitmap& before, const engine::Bitmap& after, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (glm::length(glm::vec3(before.ColorAt(x, y)) - glm::vec3(after.ColorAt(x, y))) > 0.15f)
                ++changed;
    return changed;
}

TEST_F(EffectPrefabs, EffectsShowUpWhereTheyArePlayed) {
    std::string why;
    engine::Window* window = PictureWindow(why);
    if (!window) GTEST_SKIP() << "no GL context: " << why;
    world.AddSystem<engine::VisibilitySystem>(world);
    auto* render = world.AddSystem<engine::RenderSystem>(world, *window);
    ASSERT_TRUE(render->Ready());
    render->SetOffscreenSize(kWidth, kHeight);
    ASSERT_TRUE(LoadStage(std::string(kEffectsObject) + R"(,
        {"name": "Main Camera", "position": [0, 2.5, -9], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "main": true, "clearFlags": "color", "backgroundColor": "#78b8f0"}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Ground", "position": [0, 0, 5], "scale": [3, 1, 3],
         "components": [{"type": "MeshRenderer", "mesh": "primitive:plane", "material": {"color": "#5fae4a"}}]})"));
    auto shot = [&](const char* file) {
        engine::Bitmap image = render->ReadPixels();
        image.SavePng(fs::path(TAVO_BINARY_DIR) / file);  // to look at by eye
        return image;
    };

    Frames(2);
    engine::Bitmap before = shot("levelplay-effects-before.png");
    const char* shown[] = {"Coin_PickUp_Effect", "Star_PickUp_Effect", "1Up_PickUp_Effect",
                           "ExplosionEffect",    "Checkpoint_Effect",  "GiftOpenEffect"};
    TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(world);
    ASSERT_NE(effects, nullptr);
    for (int i = 0; i < 6; ++i)
        effects->PlayEffectAtLocation(shown[i], {-7.5f + 3.0f * i, 1.2f, 0.0f}, glm::quat(1, 0, 0, 0));
    Frames(8);  // each effect at its fullest
    engine::Bitmap played = shot("levelplay-effects.png");
    // Each sixth of the picture's middle shows something new.
    for (int i = 0; i < 6; ++i) {
        int x0 = i * kWidth / 6;
        EXPECT_GT(Changed(before, played, x0, kHeight / 5, x0 + kWidth / 6, kHeight * 4 / 5), 100)
            << shown[i];
    }
    Frames(17);
    shot("levelplay-effects-later.png");
    Frames(70);  // every effect has ended by itself
    EXPECT_LT(Changed(before, shot("levelplay-effects-after.png"), 0, 0, kWidth, kHeight), 50);
}

}  // namespace
}  // namespace game::testing
