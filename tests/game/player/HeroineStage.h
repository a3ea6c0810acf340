#pragma once
// The heroine as a stage sets her up, built in code on a headless stage with every system and no
// scene: flat ground; the real input handler on "PadlinkInputRelay" with a scripted pad standing in
// for the input library; the common effects with the effects she plays; and
// "PlayerContainer/Player" with her capsule, motor, input controller, the "Heroine" animator,
// animation handler, animation events and sprint handler, the figure "Leaner/Dorla/..." the clips
// animate, the invincibility model, a power-up model with the double jump, and a ground pound with
// its "Knockback" burst.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoAnimationEvents.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/player/TavoDoubleJump.h"
#include "game/player/TavoGroundPound.h"
#include "game/player/TavoPlatformInputController.h"
#include "game/player/TavoPlayerSprintHandler.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {

// Stands in for the input library behind the real input handler: answers its refresh messages
// with the pad as the test holds it. "Pressed" is true in the frame the button went down.
class PadScript : public engine::Component {
    ENGINE_COMPONENT(PadScript, engine::Component)
  public:
    glm::vec2 stick{0.0f};
    bool jump = false;

    void SendInputMove() {
        if (auto* handler = GetComponent<TavoInputHandler>()) handler->SetMove(stick);
    }
    void SendButtonInputs() {
        const uint64_t frame = GetWorld().GetTime().FrameCount();
        if (frame != frame_) {
            frame_ = frame;
            pressed_ = jump && !heldLastFrame_;
            heldLastFrame_ = jump;
        }
        TavoInputHandler::ButtonInputs buttons{};
        buttons.jumpHeld = jump;
        buttons.jumpPressed = pressed_;
        if (auto* handler = GetComponent<TavoInputHandler>()) handler->SetButtonInputs(buttons);
    }

    static void Describe(engine::TypeBuilder<PadScript>& t) {
        t.Message("SendInputMove", &PadScript::SendInputMove);
        t.Message("SendButtonInputs", &PadScript::SendButtonInputs);
    }

  private:
    uint64_t frame_ = ~0ull;
    bool pressed_ = false;
    bool heldLastFrame_ = false;
};

struct HeroineStage {
    // Heroine-like tuning: heavier than the motor's defaults, so the double jump (27 up) and the
    // stomp hop (20 up) stay a few units high and a glide (83 up per second²) sinks slowly.
    static constexpr float kGravity = 90.0f;
    static constexpr float kStep = 0.02f;

    tavo::test::HeadlessStage headless{{.loadScene = false}};
    engine::World& world = headless.World();
    PadScript* pad = nullptr;
    TavoInputHandler* input = nullptr;
    TavoCommonEffectsManager* effects = nullptr;
    engine::Object* player = nullptr;
    engine::Object* leaner = nullptr;
    engine::Object* model = nullptr;
    engine::Object* invincibility = nullptr;
    engine::Object* powerUp2 = nullptr;
    engine::Object* groundPoundObject = nullptr;
    engine::Object* knockback = nullptr;
    engine::CharacterCapsule* capsule = nullptr;
    CharacterMotor* motor = nullptr;
    TavoPlatformInputController* controller = nullptr;
    engine::Animator* animator = nullptr;
    TavoAnimationHandler* handler = nullptr;
    TavoAnimationEvents* animationEvents = nullptr;
    TavoPlayerSprintHandler* sprint = nullptr;
    TavoDoubleJump* doubleJump = nullptr;
    TavoGroundPound* groundPound = nullptr;

    explicit HeroineStage(glm::vec3 spawn = glm::vec3(0.0f, 0.02f, 0.0f)) {
        if (!headless.Ready()) throw std::runtime_error(headless.Error());
        engine::Object* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->size = glm::vec3(400.0f, 1.0f, 400.0f);

        engine::Object* relay = world.CreateObject("PadlinkInputRelay");
        pad = relay->AddComponent<PadScript>();
        input = relay->AddComponent<TavoInputHandler>();
        world.CreateObject("Relative_Controls");
        BuildEffects();

        engine::Object* container = world.CreateObject("PlayerContainer");
        player = world.CreateObject("Player", container);
        player->SetTag("Player");
        player->GetTransform().SetPosition(spawn);
        leaner = world.CreateObject("Leaner", player);
        model = world.CreateObject("Dorla", leaner);
        for (const char* part : {"Body", "Head", "EyeL", "EyeR", "Hair", "ArmL", "ArmR", "LegL", "LegR"})
            world.CreateObject(part, model);
        invincibility = world.CreateObject("PowerUp_Invincibility", player);
        invincibility->SetActive(false);
        powerUp2 = world.CreateObject("PowerUp2", player);
        groundPoundObject = world.CreateObject("GroundPound", player);
        knockback = world.CreateObject("Knockback", groundPoundObject);
        knockback->SetTag("Knockback");
        auto* burst = knockback->AddComponent<engine::SphereCollider>();
        burst->isTrigger = true;
        burst->radius = 2.0f;

        capsule = player->AddComponent<engine::CharacterCapsule>();
        capsule->height = 2.0f;
        capsule->radius = 0.5f;
        capsule->center = glm::vec3(0.0f, 1.0f, 0.0f);
        motor = player->AddComponent<CharacterMotor>();
        motor->movement.gravity = kGravity;
        controller = player->AddComponent<TavoPlatformInputController>();
        animator = player->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::Load("Heroine"));
        handler = player->AddComponent<TavoAnimationHandler>();
        animationEvents = player->AddComponent<TavoAnimationEvents>();
        sprint = player->AddComponent<TavoPlayerSprintHandler>();
        doubleJump = powerUp2->AddComponent<TavoDoubleJump>();
        groundPound = groundPoundObject->AddComponent<TavoGroundPound>();
    }

    ~HeroineStage() { TavoGlobalVariables::ResetToInitialValues(); }

    void BuildEffects() {
        engine::Object* required = world.CreateObject("RequiredLevelObjects");
        engine::Object* common = world.CreateObject("CommonEffects", required);
        engine::Object* templates = world.CreateObject("EffectTemplates");
        templates->SetActive(false);
        effects = common->AddComponent<TavoCommonEffectsManager>();
        for (const char* name : {"Double_Jump_Effect", "Start_Sprint_Effect", "Stomp_Impact_Effect"}) {
            EffectsList entry;
            entry.object = world.CreateObject(name, templates);
            entry.maxInstances = 2;
            effects->effectsNew.push_back(entry);
        }
    }

    // How many times the named effect has been played.
    int Plays(std::string_view name) const {
        auto it = effects->effectsDictionary.find(name);
        if (it == effects->effectsDictionary.end()) return 0;
        return effects->currentEffectInstance[static_cast<size_t>(it->second)];
    }

    double Now() const { return headless.Now(); }
    void Frame(float dt = 1.0f / 60.0f) { headless.Frame(dt); }
    // Exactly one physics step per frame.
    void Step() { headless.Frame(kStep); }
    void Run(double seconds, float dt = 1.0f / 60.0f) { headless.RunGameTime(seconds, dt); }
    bool RunUntil(const std::function<bool()>& done, double seconds, float dt = 1.0f / 60.0f) {
        return headless.RunGameTimeUntil(done, seconds, dt);
    }
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return capsule->IsGrounded() && Now() > 0.2; }, 3.0));
    }
    std::string State() { return std::string(animator->CurrentStateName(0)); }
    float VerticalSpeed() const { return motor->movement.velocity.y; }
    float Height() const { return player->GetTransform().Position().y; }

    // Jump from the ground and let go: she is in the air, in "RiseAndFall" (or a sprint's
    // "RiseSprint"), with the button up.
    void JumpAndRelease() {
        pad->jump = true;
        ASSERT_TRUE(RunUntil([this] { return !capsule->IsGrounded(); }, 1.0));
        pad->jump = false;
        ASSERT_TRUE(RunUntil([this] { return State() == "RiseAndFall" || State() == "RiseSprint"; }, 1.0));
    }
};

}  // namespace game::test
