// The triggers that show something: a legacy clip played, stopped or paused, particles started and
// stopped, a named effect fired on its message, and the loader that switches required objects on.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/math/QuatUtil.h"
#include "engine/render/ParticleSystem.h"
#include "game/triggers/TavoAnimationTrigger.h"
#include "game/triggers/TavoEffectTrigger.h"
#include "game/triggers/TavoInitializeRequiredLevelObject.h"
#include "game/triggers/TavoParticleActivatiorTrigger.h"
#include "tests/game/triggers/EffectRecorder.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Adds nothing to TriggerTest, but gives these tests a suite name of their own. Each test steps or
// switches the world itself and calls the trigger's handlers directly with an id.
class PresentationTriggersTest : public TriggerTest {};

// The clip climbs from 0 to 4 over 2 seconds, so 30 frames at 60 per second (half a second) add 1
// to y. The 0.1 tolerance is three frames' worth of movement.
TEST_F(PresentationTriggersTest, AnimationTriggerPlaysStopsAtTheFirstPoseAndPausesInPlace) {
    world.AddSystem<engine::AnimationSystem>(world);
    engine::Object* bridge = world.CreateObject("Drawbridge");
    // Kept off until the clip, playAutomatically and the trigger's fields are set, so nothing is
    // enabled with half its settings.
    bridge->SetActive(false);
    auto* animation = bridge->AddComponent<engine::LegacyAnimation>();
    std::vector<std::string> errors;
    animation->clip = engine::AnimationClip::FromJson(
        engine::Json::parse(R"({"length": 2, "curves": [{"property": "localPosition.y",
                               "keys": [[0, 0], [2, 4]], "tangents": "linear"}]})"),
        "Lower", "test clip", errors);
    ASSERT_TRUE(animation->clip) << ::testing::PrintToString(errors);
    animation->playAutomatically = false;
    auto* trigger = bridge->AddComponent<TavoAnimationTrigger>();
    trigger->targetAnimation = animation;
    trigger->triggerID = 2;
    trigger->onDeactivateAction = animActionEnum::pause;
    bridge->SetActive(true);
    const auto y = [&] { return bridge->GetTransform().LocalPosition().y; };

    // The trigger listens for id 2. The clip must not start on id 1, so y keeps its exact starting
    // value and can be compared without a tolerance.
    trigger->OnActivate(1);
    Frames(30);
    EXPECT_EQ(y(), 0.0f) << "another id";
    // onActivateAction is left unset up to here, so this step also relies on play being its
    // default.
    trigger->OnActivate(2);
    Frames(30);
    EXPECT_NEAR(y(), 1.0f, 0.1f);
    trigger->OnDeactivate(2);  // pause
    Frames(30);
    EXPECT_NEAR(y(), 1.0f, 0.1f) << "held where it was";
    trigger->OnActivate(2);  // play again: on from there
    Frames(30);
    EXPECT_NEAR(y(), 2.0f, 0.1f);
    // The same handler now has to stop instead of pause: y was about 2 and must return to the
    // value of the first key, 0, rather than hold.
    trigger->onDeactivateAction = animActionEnum::stop;
    trigger->OnDeactivate(2);
    Frames(5);
    EXPECT_NEAR(y(), 0.0f, 1e-4f) << "stopped at its first pose";
    EXPECT_FALSE(animation->IsPlaying());
    // The clip is already stopped, so if none were treated as play, IsPlaying would turn true
    // here.
    trigger->onActivateAction = animActionEnum::none;
    trigger->OnActivate(2);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(PresentationTriggersTest, ParticleTriggerStartsAndStopsItsSystem) {
    engine::Object* fountain = world.CreateObject("Fountain");
    fountain->SetActive(false);
    auto* particles = fountain->AddComponent<engine::ParticleSystem>();
    // Without this the system could be emitting before any message came, and the check after the
    // wrong id would prove nothing.
    particles->playOnAwake = false;
    auto* trigger = fountain->AddComponent<TavoParticleActivatiorTrigger>();
    trigger->particleEffect = particles;
    trigger->triggerID = 4;
    fountain->SetActive(true);
    Frames(1);
    trigger->OnActivate(3);
    EXPECT_FALSE(particles->IsEmitting());
    trigger->OnActivate(4);
    EXPECT_TRUE(particles->IsEmitting());
    trigger->OnDeactivate(4);
    EXPECT_FALSE(particles->IsEmitting());
}

TEST_F(PresentationTriggersTest, EffectTriggerFiresOnItsChosenMessageAtItsOffset) {
    EffectRecorder effects;
    engine::Object* gate = world.CreateObject("Gate");
    // The expected position is the gate's plus the offset: (1, 0, 1) + (0, 2, 0) = (1, 2, 1). The
    // gate itself is not turned, so the expected rotation is the 90 degree offset about the up
    // axis alone.
    gate->GetTransform().SetPosition({1, 0, 1});
    auto* trigger = gate->AddComponent<TavoEffectTrigger>();
    trigger->effectName = "Splash";
    trigger->fireOn = fireEnum::OnDeactivate;
    trigger->positionOffset = {0, 2, 0};
    trigger->rotationOffset = {0, 90, 0};
    Frames(1);
    // triggerID keeps its default, which id 0 matches, as the OnDeactivate below shows. Only
    // fireOn holds this message back.
    trigger->OnActivate(0);
    EXPECT_TRUE(effects.played.empty()) << "set to fire on OnDeactivate only";
    trigger->OnDeactivate(0);
    ASSERT_EQ(effects.played.size(), 1u);
    EXPECT_EQ(effects.played[0].name, "Splash");
    EXPECT_EQ(effects.played[0].position, glm::vec3(1, 2, 1));
    EXPECT_NEAR(engine::Angle(effects.played[0].rotation, engine::AngleAxis(90, engine::kUp)), 0.0f, 1e-2f);
    trigger->effectName = "";
    trigger->OnDeactivate(0);
    EXPECT_EQ(effects.played.size(), 1u) << "an empty name plays nothing";
}

// No frame is stepped: the HUD has to be on by the time SetActive returns. The list also holds an
// empty reference, which the loader must get past.
TEST_F(PresentationTriggersTest, RequiredObjectsComeOnAsTheLevelLoads) {
    engine::Object* hud = world.CreateObject("HUD");
    hud->SetActive(false);
    engine::Object* loader = world.CreateObject("Loader");
    loader->SetActive(false);
    loader->AddComponent<TavoInitializeRequiredLevelObject>()->enableObjects = {
        hud, engine::Ref<engine::Object>()};
    loader->SetActive(true);
    EXPECT_TRUE(hud->ActiveSelf());
}

}  // namespace
}  // namespace game::test
