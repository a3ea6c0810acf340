#include "game/enemies/TavoBomb.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/triggers/TriggerIds.h"

namespace game {
namespace {
// Blinks never come closer together than this, seconds.
constexpr double kShortestBlink = 0.1;
// Contact volume per unit of relative speed.
constexpr float kImpactVolumePerSpeed = 0.05f;
}  // namespace

void TavoBomb::Describe(engine::TypeBuilder<TavoBomb>& t) {
    t.Field("bombMesh", &TavoBomb::bombMesh);
    t.Field("bombRedMesh", &TavoBomb::bombRedMesh);
    t.Field("fuseEffect", &TavoBomb::fuseEffect);
    t.Field("fuseTime", &TavoBomb::fuseTime);
    t.Field("forcedFuseTime", &TavoBomb::forcedFuseTime);
    t.Field("impactSound", &TavoBomb::impactSound);
    t.Field("blinkSound", &TavoBomb::blinkSound);
    t.Field("explosionOffset", &TavoBomb::explosionOffset);
    t.Field("isActive", &TavoBomb::isActive);
    t.Field("triggerID", &TavoBomb::triggerID);
    t.Message(kOnActivate, &TavoBomb::OnActivate);
    t.Message(kOnDeactivate, &TavoBomb::OnDeactivate);
}

void TavoBomb::OnEnable() {
    if (isActive) Light(fuseTime);
}

void TavoBomb::Light(float fuse) {
    runtimeFuseTime = fuse;
    startTime = GetWorld().GetTime().GameTime();
    nextBlink = blinkSpeed * fuse;
}

void TavoBomb::OnUpdate() {
    ShowRed(false);
    if (!isActive) {
        SetBombState(false);
        return;
    }
    const double e = GetWorld().GetTime().GameTime() - startTime;
    if (e < runtimeFuseTime) {
        if (e >= nextBlink) {
            nextBlink += std::max((runtimeFuseTime - e) * blinkSpeed, kShortestBlink);
            ShowRed(true);
            ++blinks;
            if (engine::AudioSource* beep = blinkSound.Get()) {
                beep->Stop();
                beep->Play();
            }
        }
    } else {
        Explode();
    }
}

void TavoBomb::Explode() {
    const engine::Transform& t = GetTransform();
    if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld()))
        effects->PlayEffectAtLocation("ExplosionEffect", t.Position() + explosionOffset, t.Rotation());
    GetObject().SetActive(false);
}

void TavoBomb::SetBombState(bool on) {
    isActive = on;
    if (engine::Object* red = bombRedMesh.Get(); red && !on) red->SetActive(false);
    if (engine::Object* fuse = fuseEffect.Get()) fuse->SetActive(on);
}

void TavoBomb::ShowRed(bool red) {
    redShown = red;
    if (engine::Object* normal = bombMesh.Get()) normal->SetActive(!red);
    if (engine::Object* r = bombRedMesh.Get()) r->SetActive(red);
}

void TavoBomb::OnActivate(int32_t id) {
    if (id != triggerID || isActive) return;
    SetBombState(true);
    Light(fuseTime);
}

void TavoBomb::OnDeactivate(int32_t id) {
    if (id == triggerID) SetBombState(false);
}

void TavoBomb::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Explosion")) return;
    SetBombState(true);
    Light(forcedFuseTime);
}

void TavoBomb::OnCollisionEnter(const engine::Collision& collision) {
    engine::AudioSource* sound = impactSound.Get();
    if (!sound) return;
    sound->volume = std::min(glm::length(collision.relativeVelocity) * kImpactVolumePerSpeed, 1.0f);
    sound->Play();
}

}  // namespace game
