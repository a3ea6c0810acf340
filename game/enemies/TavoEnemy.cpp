/*
 * Bops, stomps, blasts and kill volumes come in as messages or trigger contacts, and the fatal
 * ones end in the Kill routine. A bop goes through Hurt, which counts down a hit point, and at
 * zero through Death, which starts Kill or the death animation; the others start Kill directly.
 * currentHitPoints doubles as the killed mark, and the two wasKilledBy flags carry the cause to
 * Kill, so they are set before it starts. OnEnable resets all three for the next life.
 */
#include "game/enemies/TavoEnemy.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/collectibles/TavoMultiCoin.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/enemies/EnemyMessages.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {
namespace {

// A survived stomp leaves the enemy intangible this long, so the heroine passes through it.
constexpr float kIntangibleAfterStomp = 1.0f;

bool IsKillVolume(const engine::Object& other) {
    return other.CompareTag("EnemyDeathTrigger") || other.CompareTag("DeathTrigger");
}

}  // namespace

void TavoEnemy::Describe(engine::TypeBuilder<TavoEnemy>& t) {
    t.Field("animateParent", &TavoEnemy::animateParent);
    t.Field("isBoppable", &TavoEnemy::isBoppable);
    t.Field("hurtByBopping", &TavoEnemy::hurtByBopping);
    t.Field("isStompable", &TavoEnemy::isStompable);
    t.Field("killedByStomping", &TavoEnemy::killedByStomping);
    t.Field("killedByExplosion", &TavoEnemy::killedByExplosion);
    t.Field("canNotDie", &TavoEnemy::canNotDie);
    t.Field("bopBounce", &TavoEnemy::bopBounce);
    t.Field("hurtTrigger", &TavoEnemy::hurtTrigger);
    t.Field("hitPoints", &TavoEnemy::hitPoints);
    t.Field("deathIsAnimated", &TavoEnemy::deathIsAnimated);
    t.Field("deathEffect", &TavoEnemy::deathEffect);
    t.Field("killReward", &TavoEnemy::killReward);
    t.Field("doNotRewardBopping", &TavoEnemy::doNotRewardBopping);
    t.Field("triggerOnBop", &TavoEnemy::triggerOnBop);
    t.Field("onBopMessage", &TavoEnemy::onBopMessage);
    t.Field("bopTargetID", &TavoEnemy::bopTargetID);
    t.Field("alsoSendOnStomp", &TavoEnemy::alsoSendOnStomp);
    t.Field("triggerOnStomp", &TavoEnemy::triggerOnStomp);
    t.Field("onStompMessage", &TavoEnemy::onStompMessage);
    t.Field("stompTargetID", &TavoEnemy::stompTargetID);
    t.Field("triggerOnDeath", &TavoEnemy::triggerOnDeath);
    t.Field("onDeathMessage", &TavoEnemy::onDeathMessage);
    t.Field("targetID", &TavoEnemy::targetID);
    t.Message(enemy_messages::kGotBopped, &TavoEnemy::GotBopped);
    t.Message("Hurt", &TavoEnemy::Hurt);
    t.Message(enemy_messages::kGotStomped, &TavoEnemy::GotStomped);
    t.Message("EnableCollider", &TavoEnemy::EnableCollider);
    t.Message("Death", &TavoEnemy::Death);
    t.Message("HitByExplosion", &TavoEnemy::HitByExplosion);
    t.Message(enemy_messages::kKill, &TavoEnemy::Kill);
    t.Message("Reward", &TavoEnemy::Reward);
    t.Message("SendDeathMessage", &TavoEnemy::SendDeathMessage);
    t.Message("SendBopMessage", &TavoEnemy::SendBopMessage);
    t.Message("SendStompMessage", &TavoEnemy::SendStompMessage);
}

engine::Object* TavoEnemy::Body() const {
    engine::Object& self = GetObject();
    if (animateParent && self.Parent()) return self.Parent();
    return &self;
}

void TavoEnemy::OnCreate() {
    commonEffects = TavoCommonEffectsManager::Find(GetWorld());
    DeactivateHurtTrigger();
    // Looked up once, on the body as it is at creation, while Kill asks Body() again when it
    // switches the body off.
    animator = Body()->GetComponent<engine::Animator>();
    thisCollider = GetComponent<engine::Collider>();
    if (alsoSendOnStomp) {
        triggerOnStomp = triggerOnBop;
        onStompMessage = onBopMessage;
        stompTargetID = bopTargetID;
    }
}

void TavoEnemy::OnEnable() {
    // hitPoints keeps the full value from content and only the running count goes down; this line
    // also clears the killed mark.
    currentHitPoints = hitPoints;
    // A revived enemy starts with a clean slate: how it died last time says nothing of this life.
    wasKilledByBopping = false;
    wasKilledByStomping = false;
    // Death and a survived stomp both leave the touch volume off, so a revived enemy could not be
    // touched without this.
    SetTouchVolume(true);
}

void TavoEnemy::GotBopped() {
    if (!Enabled()) return;
    // Sent before the harm test, so a bop that costs no hit point still reaches triggerOnBop.
    SendBopMessage();
    if (!hurtByBopping) return;
    // Set before Hurt, because Hurt can lead straight to Kill, which reads the flag to decide on
    // the reward.
    wasKilledByBopping = true;
    Hurt();
    // A death still playing its animation must remember it came from a bop when "Kill" arrives.
    if (currentHitPoints > 0) wasKilledByBopping = false;
}

void TavoEnemy::Hurt() {
    // With hitPoints 2 the first hit leaves 1 and fires "hurt"; the second leaves 0 and calls
    // Death.
    currentHitPoints -= 1;
    if (currentHitPoints <= 0) {
        Death();
    } else if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("hurt");
    }
}

void TavoEnemy::GotStomped() {
    if (!Enabled() || !isStompable) return;
    SendStompMessage();
    if (killedByStomping) {
        // A fatal stomp goes past Hurt and Death, so it kills whatever hit points remain and plays
        // no death animation.
        wasKilledByStomping = true;
        StartRoutine(Kill(), "Kill");
        return;
    }
    SetTouchVolume(false);
    Invoke("EnableCollider", kIntangibleAfterStomp);
}

void TavoEnemy::EnableCollider() {
    SetTouchVolume(true);
    DeactivateHurtTrigger();
}

void TavoEnemy::Death() {
    // Drops an EnableCollider call still pending from a stomp, which would switch the touch volume
    // back on during the death animation.
    CancelInvoke();
    // TavoEnemyKnockback answers this by ignoring further contacts, so it goes out before the
    // death animation starts.
    GetObject().SendMessageUpwards(enemy_messages::kEnemyWasKilled);
    SetTouchVolume(false);
    DeactivateHurtTrigger();
    engine::Animator* a = animator.Get();
    // Without an animator nothing would ever finish an animated death: kill at once instead.
    if (deathIsAnimated && a) {
        a->SetTrigger("death");
    } else {
        StartRoutine(Kill(), "Kill");
    }
}

void TavoEnemy::HitByExplosion() {
    if (killedByExplosion) StartRoutine(Kill(), "Kill");
}

engine::Routine TavoEnemy::Kill() {
    if (IsKilled() || canNotDie) co_return;
    // Marked before anything is sent, so a further kill request, even one made by a receiver of
    // the messages below, ends at the test above. IsKilled accepts -100 and lower, so a late Hurt
    // that makes it -101 does not undo the mark.
    currentHitPoints = kKilledMark;
    const bool byHeroine = wasKilledByBopping || wasKilledByStomping;
    // Both conditions are needed to withhold the reward: with doNotRewardBopping set, an explosion
    // or a kill volume still pays it.
    if (!(doNotRewardBopping && byHeroine)) {
        Reward();
        SendDeathMessage();
    }
    engine::Transform& t = GetTransform();
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation(deathEffect, t.Position(), t.Rotation());
    co_await engine::EndOfFrame();
    // Comes last because the body is this object or its parent, so this component goes inactive
    // with it.
    Body()->SetActive(false);
}

void TavoEnemy::Reward() {
    // This kill counts first: after a combo of 2, a multi-coin released here is worth 3. The combo
    // also grows when there is no killReward.
    TavoGlobalVariables::killCombo += 1;
    engine::Object* reward = killReward.Get();
    if (!reward) return;
    // Chained kills in one air time are worth more.
    if (auto* coins = reward->GetComponent<TavoMultiCoin>())
        coins->amountAwarded = TavoGlobalVariables::killCombo;
    reward->GetTransform().SetPosition(GetTransform().Position());
    // Switched on only after its amount and position are set, so whatever runs on enabling sees
    // both.
    reward->SetActive(true);
    // Detached, so that it stays in the level when the enemy's body is switched off.
    reward->SetParent(nullptr, true);
}

void TavoEnemy::SendDeathMessage() {
    if (engine::Object* target = triggerOnDeath.Get()) target->SendMessage(onDeathMessage, targetID);
}

void TavoEnemy::SendBopMessage() {
    if (engine::Object* target = triggerOnBop.Get()) target->SendMessage(onBopMessage, bopTargetID);
}

void TavoEnemy::SendStompMessage() {
    if (engine::Object* target = triggerOnStomp.Get()) target->SendMessage(onStompMessage, stompTargetID);
}

void TavoEnemy::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& o = other.GetObject();
    if (IsKillVolume(o)) {
        // Hit points and killedByExplosion play no part here; of the settings, only canNotDie
        // holds a kill volume off.
        StartRoutine(Kill(), "Kill");
    } else if (o.CompareTag("Explosion")) {
        HitByExplosion();
    }
}

void TavoEnemy::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) DeactivateHurtTrigger();
}

void TavoEnemy::SetTouchVolume(bool on) {
    // Only the collider is switched, so the object stays active while an EnableCollider call or
    // the Kill routine is pending.
    if (engine::Collider* c = thisCollider.Get()) c->SetEnabled(on);
}

void TavoEnemy::DeactivateHurtTrigger() {
    if (engine::Object* hurt = hurtTrigger.Get()) hurt->SetActive(false);
}

}  // namespace game
