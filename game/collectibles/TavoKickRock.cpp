/*
 * Turns trigger entries and solid contacts into lost hit points, and ends the rock by switching it
 * off. An entry goes through Kick, which pushes the body and calls Impact at full strength; a
 * contact goes through OnCollision, which calls either Impact or Break. A kick never breaks the
 * rock, even when it takes the last of hp: that waits for a contact. Both routes write
 * timeSinceLastImpact, so a kick also holds back the contact impacts right after it, but not a
 * break.
 */
#include "game/collectibles/TavoKickRock.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

void TavoKickRock::Describe(engine::TypeBuilder<TavoKickRock>& t) {
    t.Field("hp", &TavoKickRock::hp);
    t.Field("damageMinMax", &TavoKickRock::damageMinMax);
    t.Field("kickForce", &TavoKickRock::kickForce);
    t.Field("kickUpForce", &TavoKickRock::kickUpForce);
    t.Field("rockRigidbody", &TavoKickRock::rockRigidbody);
    t.Field("breakEffect", &TavoKickRock::breakEffect);
    t.Field("reward", &TavoKickRock::reward);
    t.Field("impactSound", &TavoKickRock::impactSound);
    t.Field("impactSoundDelay", &TavoKickRock::impactSoundDelay);
    t.Field("timeSinceLastImpact", &TavoKickRock::timeSinceLastImpact);
    t.Field("parented", &TavoKickRock::parented);
    t.Message("OnCollision", &TavoKickRock::OnCollision);
}

engine::Object& TavoKickRock::Rock() const {
    engine::Rigidbody* body = rockRigidbody.Get();
    return body ? body->GetObject() : GetObject();
}

void TavoKickRock::OnCreate() {
    if (!rockRigidbody) rockRigidbody = GetComponent<engine::Rigidbody>();
    // Rock() goes through rockRigidbody, so the body has to be settled on the line above first.
    rockRenderer_ = Rock().GetComponentInChildren<engine::Renderer>(true);
    if (engine::Object* container = GetWorld().Find("PlayerContainer"))
        player_ = container->FindChild("Player");
    commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
    // Impact overwrites the source's volume, so the full level is kept here; scaling the live
    // value would compound from hit to hit.
    if (engine::AudioSource* sound = impactSound.Get()) fullVolume_ = sound->volume;
}

bool TavoKickRock::OnScreen() const {
    engine::Renderer* renderer = rockRenderer_.Get();
    // Without a renderer the rock counts as off screen, and OnCollision then never breaks it.
    return renderer && renderer->IsVisible();
}

void TavoKickRock::OnUpdate() {
    if (Rock().GetTransform().Position().y < kLostHeight) Rock().SetActive(false);
}

void TavoKickRock::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    // Her capsule and her other volumes may all enter in the same step: one kick for all of them.
    const double step = GetWorld().GetTime().PhysicsTime();
    if (step == lastKickStep_) return;
    lastKickStep_ = step;
    Kick(other.GetObject());
}

void TavoKickRock::Kick(const engine::Object& kicker) {
    engine::Object& rock = Rock();
    if (parented) {
        rock.SetParent(nullptr, true);
        parented = false;
    }
    // The Player object is preferred to the one that entered, which may be another of her volumes
    // with a position of its own.
    const engine::Object* player = player_.Get() ? player_.Get() : &kicker;
    glm::vec3 away = rock.GetTransform().Position() - player->GetTransform().Position();
    // Height is dropped so the sideways push is the same however far above or below her the rock
    // lies: an offset of (3, -1, 4) becomes the direction (0.6, 0, 0.8), and a kickForce of 2 then
    // pushes 1.2 along x and 1.6 along z.
    away.y = 0.0f;
    if (glm::dot(away, away) < 1e-8f) {
        // Straight above it: the rock goes the way she faces.
        away = player->GetTransform().Forward();
        away.y = 0.0f;
        // Facing straight up or down leaves nothing horizontal either, and normalizing a zero
        // vector would give NaN.
        if (glm::dot(away, away) < 1e-8f) away = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    away = glm::normalize(away);
    if (engine::Rigidbody* body = rockRigidbody.Get()) {
        body->WakeUp();
        body->AddForce(glm::vec3(away.x * kickForce, kickUpForce, away.z * kickForce),
                       engine::ForceMode::Impulse);
        body->AddTorque(glm::vec3(-20.0f), engine::ForceMode::Impulse);
    }
    Impact(1.0f);
}

void TavoKickRock::OnCollision(engine::ContactInfo contact) {
    // Contacts that arrive after Break has switched the rock off are dropped, so the reward is not
    // played twice.
    if (!Rock().ActiveInHierarchy()) return;
    if (hp > 0.0f || !OnScreen()) {
        const double now = GetWorld().GetTime().GameTime();
        if (now - timeSinceLastImpact < impactSoundDelay) return;
        // With the default damage range, a contact at 7.5 units per second has strength 0.5 and
        // costs 0.5 to 1.5 hit points.
        Impact(engine::InverseLerp(0.0f, kFullImpactSpeed, glm::length(contact.relativeVelocity)));
        return;
    }
    Break();
}

void TavoKickRock::Impact(float strength) {
    if (engine::AudioSource* sound = impactSound.Get()) {
        sound->volume = fullVolume_ * strength;
        sound->Stop();
        sound->Play();
    }
    timeSinceLastImpact = static_cast<float>(GetWorld().GetTime().GameTime());
    hp -= GetWorld().GetRandom().Range(damageMinMax.x, damageMinMax.y) * strength;
}

void TavoKickRock::Break() {
    engine::Object& rock = Rock();
    if (!commonEffects_) commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
    if (auto* effects = commonEffects_.Get()) {
        const glm::vec3 where = rockRigidbody ? rockRigidbody->Position() : rock.GetTransform().Position();
        const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
        effects->PlayEffectAtLocation(reward, where, none);
        // Most rocks have no break effect of their own: nothing to play, nothing to report.
        if (!breakEffect.empty()) effects->PlayEffectAtLocation(breakEffect, where, none);
    }
    rock.SetActive(false);
}

}  // namespace game
