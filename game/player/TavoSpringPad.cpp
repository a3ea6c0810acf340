/*
 * Drives one press-and-release cycle of a spring: LockSpring lowers it and schedules the two later
 * steps by name, StartShake lets OnUpdate tremble it, and Launch fires the jump pad and restores
 * height and collision. `locked_` spans the whole cycle and keeps a second one from starting. All
 * heights are computed from the resting height taken on the first frame, so that must be read
 * before anything moves the spring.
 */
#include "game/player/TavoSpringPad.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/HeroineLookup.h"
#include "game/player/TavoJumpPad.h"

namespace game {

namespace {
constexpr float kShakeAfter = 2.0f;
constexpr float kLaunchAfter = 3.0f;
}  // namespace

void TavoSpringPad::Describe(engine::TypeBuilder<TavoSpringPad>& t) {
    t.Field("springTravel", &TavoSpringPad::springTravel);
    t.Field("springCollider", &TavoSpringPad::springCollider);
    t.Field("springModel", &TavoSpringPad::springModel);
    t.Field("springLockEffect", &TavoSpringPad::springLockEffect);
    // These names are part of the contract: the heroine's stomp sends "LockSpring", and Invoke
    // below asks for the other two by the same strings.
    t.Message("LockSpring", &TavoSpringPad::LockSpring);
    t.Message("StartShake", &TavoSpringPad::StartShake);
    t.Message("Launch", &TavoSpringPad::Launch);
}

void TavoSpringPad::OnCreate() {
    jumpPad_ = GetComponent<TavoJumpPad>();
    heroineCollider_ = FindHeroineComponent<engine::CharacterCapsule>(GetWorld());
}

void TavoSpringPad::OnFirstFrame() {
    // The resting height, once the stage has placed the pad.
    if (engine::Object* model = springModel.Get()) {
        springOriginalHeight = model->GetTransform().Position().y;
        if (engine::Collider* c = springCollider.Get())
            colliderOffset_ = c->GetTransform().Position().y - springOriginalHeight;
    }
}

void TavoSpringPad::SetSpringHeight(float modelY) {
    if (engine::Object* model = springModel.Get()) {
        glm::vec3 p = model->GetTransform().Position();
        p.y = modelY;
        model->GetTransform().SetPosition(p);
    }
    if (engine::Collider* c = springCollider.Get()) {
        // A collider on the model's own object has already moved with it. A separate one is set to
        // an absolute height, which stays right even if it is a child of the model.
        if (!springModel || &c->GetObject() != springModel.Get()) {
            glm::vec3 p = c->GetTransform().Position();
            p.y = modelY + colliderOffset_;
            c->GetTransform().SetPosition(p);
        }
    }
}

void TavoSpringPad::IgnoreHeroine(bool ignore) {
    if (!heroineCollider_) heroineCollider_ = FindHeroineComponent<engine::CharacterCapsule>(GetWorld());
    engine::Collider* heroine = heroineCollider_.Get();
    engine::Collider* spring = springCollider.Get();
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (heroine && spring && physics) physics->IgnoreCollision(*heroine, *spring, ignore);
}

void TavoSpringPad::LockSpring() {
    if (locked_) return;
    locked_ = true;
    // With the default travel of 2, the spring drops 1.75 below its resting height.
    SetSpringHeight(springOriginalHeight - (springTravel - 0.25f));
    IgnoreHeroine(true);
    if (!springLockEffect.empty()) {
        if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld())) {
            const engine::Transform& at = springModel ? springModel->GetTransform() : GetTransform();
            effects->PlayEffectAtLocation(springLockEffect, at.Position(), at.Rotation());
        }
    }
    Invoke("StartShake", kShakeAfter);
    Invoke("Launch", kLaunchAfter);
}

void TavoSpringPad::StartShake() {
    // Without a running cycle there is no locked height to tremble around, so a stray message is
    // ignored.
    if (locked_) springShake = true;
}

void TavoSpringPad::OnUpdate() {
    if (!springShake) return;
    // An offset from the locked height, so the tremble never walks the spring away.
    const float t = static_cast<float>(GetWorld().GetTime().GameTime());
    const float locked = springOriginalHeight - (springTravel - 0.25f);
    // PingPong swings between 0 and 0.5, so the offset runs from -0.25 to 0.25: with a travel of 2
    // the spring moves between 2.0 and 1.5 below rest.
    SetSpringHeight(locked + engine::PingPong(t * 8.0f, 0.5f) - 0.25f);
}

void TavoSpringPad::Launch() {
    // Cleared first, or the next OnUpdate would pull the spring back down to its locked height.
    springShake = false;
    if (TavoJumpPad* pad = jumpPad_.Get()) pad->ActivateJump();
    SetSpringHeight(springOriginalHeight);
    // She may have left the volume while it was pressed (no exit comes after the lock then):
    // the spring is solid again for her either way.
    IgnoreHeroine(false);
    // Drops a shake or launch still pending when this was called early by message, so it cannot
    // fire into the next cycle.
    CancelInvoke();
    locked_ = false;
}

void TavoSpringPad::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) IgnoreHeroine(false);
}

}  // namespace game
