#include "game/enemies/TavoBossMasterBehaviour.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/enemies/TavoBossSequencer.h"
#include "game/triggers/TriggerIds.h"

namespace game {

namespace {
// The arena's front edge: the boss never drifts closer to the camera than this.
constexpr float kMinimumFollowZ = -7.0f;
constexpr float kFollowRate = 1.5f;
constexpr float kCloseHeadHeight = 8.0f;
constexpr float kCloseHeadDepth = 7.0f;
}  // namespace

void TavoBossMasterBehaviour::Describe(engine::TypeBuilder<TavoBossMasterBehaviour>& t) {
    t.Field("bossGameObject", &TavoBossMasterBehaviour::bossGameObject);
    t.Field("bossAnimator", &TavoBossMasterBehaviour::bossAnimator);
    t.Field("bossHeadTransform", &TavoBossMasterBehaviour::bossHeadTransform);
    t.Field("bossDeath", &TavoBossMasterBehaviour::bossDeath);
    t.Field("bossHurtEffect", &TavoBossMasterBehaviour::bossHurtEffect);
    t.Field("hurtByBopping", &TavoBossMasterBehaviour::hurtByBopping);
    t.Field("invulnerable", &TavoBossMasterBehaviour::invulnerable);
    t.Field("hurtTriggersArray", &TavoBossMasterBehaviour::hurtTriggersArray);
    t.Field("rocketHitRecoveryTime", &TavoBossMasterBehaviour::rocketHitRecoveryTime);
    t.Field("playerFollow", &TavoBossMasterBehaviour::playerFollow);
    t.Field("sequences", &TavoBossMasterBehaviour::sequences);
    t.Field("bypassSequences", &TavoBossMasterBehaviour::bypassSequences);
    t.Message("SequenceStart", &TavoBossMasterBehaviour::SequenceStart);
    t.Message("ActionDone", &TavoBossMasterBehaviour::ActionDone);
    t.Message("IntroDone", &TavoBossMasterBehaviour::IntroDone);
    t.Message("GotBopped", &TavoBossMasterBehaviour::GotBopped);
    t.Message("GotStomped", &TavoBossMasterBehaviour::GotStomped);
    t.Message("HitByExplosion", &TavoBossMasterBehaviour::HitByExplosion);
    t.Message("Death", &TavoBossMasterBehaviour::Death);
    t.Message("DeathEnd", &TavoBossMasterBehaviour::DeathEnd);
    t.Message("SetPlayerFollowTrue", &TavoBossMasterBehaviour::SetPlayerFollowTrue);
    t.Message("SetPlayerFollowFalse", &TavoBossMasterBehaviour::SetPlayerFollowFalse);
    t.Message("ZeroBossPosition", &TavoBossMasterBehaviour::ZeroBossPosition);
    t.Message("SetInvulnerableTrue", &TavoBossMasterBehaviour::SetInvulnerableTrue);
    t.Message("SetInvulnerableFalse", &TavoBossMasterBehaviour::SetInvulnerableFalse);
    t.Message("SetHurtTriggersTrue", &TavoBossMasterBehaviour::SetHurtTriggersTrue);
}

void TavoBossMasterBehaviour::OnFirstFrame() {
    // One phase per hit. A boss whose animator runs the fight has no sequences and keeps its count.
    if (!sequences.empty()) hitPoints = static_cast<int32_t>(sequences.size());
    playerTransform = GetWorld().FindIncludingInactive("PlayerContainer/Player");
}

void TavoBossMasterBehaviour::OnUpdate() {
    if (hitPoints <= 0) return;
    engine::Animator* animator = bossAnimator.Get();
    engine::Transform& self = GetTransform();
    if (engine::Object* player = playerTransform.Get()) {
        const glm::vec3 heroine = player->GetTransform().Position();
        if (animator) animator->SetBool("bossRollRight", heroine.x <= 0.0f);
        if (playerFollow) playerFollowPosition = {heroine.x, 0.0f, std::max(heroine.z, kMinimumFollowZ)};
    }
    const float t = std::clamp(GetWorld().GetTime().DeltaTime() * kFollowRate, 0.0f, 1.0f);
    self.SetPosition(glm::mix(self.Position(), playerFollowPosition, t));
    if (GetWorld().GetTime().GameTime() >= rocketHitRecoveryTimer) {
        if (animator) animator->SetTrigger("bossHurtRocketExit");
        rocketHitRecoveryTimer = kNoStun;
    }
}

TavoBossSequencer* TavoBossMasterBehaviour::CurrentSequence() const {
    const int32_t index = hitPoints - 1;
    if (index < 0 || index >= static_cast<int32_t>(sequences.size())) return nullptr;
    return sequences[static_cast<size_t>(index)].Get();
}

void TavoBossMasterBehaviour::SequenceStart() {
    if (bypassSequences) return;
    if (TavoBossSequencer* sequence = CurrentSequence())
        sequence->StartSequence();
    else if (hitPoints > 0)
        engine::LogWarning("[Boss] no sequence for phase {} of {}", hitPoints, sequences.size());
}

void TavoBossMasterBehaviour::ActionDone() {
    if (bypassSequences || hitPoints <= 0) return;
    if (TavoBossSequencer* sequence = CurrentSequence()) sequence->OnActionDone();
}

void TavoBossMasterBehaviour::IntroDone() {
    // The skip and the intro's own end may both report it; the first phase starts once.
    if (fightStarted_) return;
    fightStarted_ = true;
    SequenceStart();
}

void TavoBossMasterBehaviour::GotBopped() {
    if (hurtByBopping) GotHurt();
}

void TavoBossMasterBehaviour::GotStomped() {
    GotHurt();
}

void TavoBossMasterBehaviour::GotHurt() {
    if (invulnerable || hitPoints <= 0) return;
    invulnerable = true;
    SetHurtTriggers(false);
    Invoke("SetHurtTriggersTrue", kHurtTriggersOff);
    if (engine::Object* effect = bossHurtEffect.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
    engine::Animator* animator = bossAnimator.Get();
    if (animator) animator->SetBool("bossBite", false);
    GetObject().SendMessage("CancelIdle", {}, engine::Receiver::Required);
    GetObject().SendMessage("OnInterupt", {}, engine::Receiver::Required);
    if (animator) {
        animator->SetBool("bossIsClose", CheckDistance());
        animator->SetTrigger("bossHurt");
    }
    hitPoints -= 1;
    engine::LogInfo("[Boss] hit: {} to go", hitPoints);
    if (hitPoints <= 0)
        Invoke("Death", kDeathDelay);
    else
        SequenceStart();
}

bool TavoBossMasterBehaviour::CheckDistance() const {
    const engine::Object* head = bossHeadTransform.Get();
    if (!head) return false;
    const glm::vec3 at = head->GetTransform().Position();
    return at.y < kCloseHeadHeight && at.z < kCloseHeadDepth;
}

void TavoBossMasterBehaviour::HitByExplosion() {
    invulnerable = true;
    if (engine::Animator* animator = bossAnimator.Get()) animator->SetTrigger("bossHurtRocket");
    rocketHitRecoveryTimer = GetWorld().GetTime().GameTime() + rocketHitRecoveryTime;
    GetObject().SendMessage("OnInterupt", {}, engine::Receiver::Required);
    GetObject().SendMessage("CancelIdle", {}, engine::Receiver::Required);
}

void TavoBossMasterBehaviour::Death() {
    GetObject().BroadcastMessage("CancelInvoke");
    invulnerable = true;
    if (engine::Animator* animator = bossAnimator.Get()) animator->SetTrigger("bossHurt");
    ZeroBossPosition();
    GetTransform().SetPosition(glm::vec3(0.0f));
    SendToDeathSequence(kOnActivate, kTriggerIdBossDeath);
    if (engine::Object* body = bossGameObject.Get()) body->SetActive(false);
    if (engine::Object* death = bossDeath.Get()) death->SetActive(true);
    Invoke("DeathEnd", kDeathSequenceLength);
}

void TavoBossMasterBehaviour::DeathEnd() {
    SendToDeathSequence(kOnDeactivate, kTriggerIdBossDeath);
    SendToDeathSequence(kOnActivate, kTriggerIdBossAfterDeath);
}

void TavoBossMasterBehaviour::SendToDeathSequence(const char* message, int32_t id) {
    // Found by name each time: the stage may swap it while the boss dies.
    engine::Object* sequence = GetWorld().Find("BossDeathSequence");
    if (!sequence) {
        engine::LogError("[Boss] no \"BossDeathSequence\" for {} {}", message, id);
        return;
    }
    sequence->SendMessage(message, id, engine::Receiver::Required);
}

void TavoBossMasterBehaviour::ZeroBossPosition() {
    playerFollow = false;
    playerFollowPosition = glm::vec3(0.0f);
}

void TavoBossMasterBehaviour::SetHurtTriggers(bool on) {
    for (const auto& ref : hurtTriggersArray)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(on);
}

}  // namespace game
