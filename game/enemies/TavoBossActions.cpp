#include "game/enemies/TavoBossActions.h"

#include "engine/core/Message.h"
#include "game/triggers/TriggerIds.h"

namespace game {

namespace {
// One volley from a spit cannon; no cannon set, no projectile (see the header).
void FireCannon(const engine::Ref<engine::Object>& cannon) {
    if (engine::Object* c = cannon.Get())
        c->SendMessage(kOnActivate, kTriggerIdBossSpit, engine::Receiver::Required);
}
}  // namespace

// ---- bite

void TavoBossActionBite::Describe(engine::TypeBuilder<TavoBossActionBite>& t) {
    t.Field("waitTime", &TavoBossActionBite::waitTime);
    t.Message("BiteWait", &TavoBossActionBite::BiteWait);
    t.Message("BiteDone", &TavoBossActionBite::BiteDone);
    t.Message("OnInterupt", &TavoBossActionBite::OnInterupt);
}

void TavoBossActionBite::Begin() {
    CancelInvoke();
    if (engine::Animator* a = Anim()) a->SetBool("bossBite", true);
}

void TavoBossActionBite::BiteWait() {
    Invoke("BiteDone", waitTime);
}

void TavoBossActionBite::BiteDone() {
    if (engine::Animator* a = Anim()) a->SetBool("bossBite", false);
}

// ---- idle

void TavoBossActionIdle::Describe(engine::TypeBuilder<TavoBossActionIdle>& t) {
    t.Field("idleTime", &TavoBossActionIdle::idleTime);
    t.Message("IdleDone", &TavoBossActionIdle::IdleDone);
    t.Message("CancelIdle", &TavoBossActionIdle::CancelIdle);
}

void TavoBossActionIdle::Begin() {
    CancelInvoke();
    Invoke("IdleDone", idleTime);
}

// ---- lean in

void TavoBossActionLeanIn::Describe(engine::TypeBuilder<TavoBossActionLeanIn>& t) {
    t.Field("idleTime", &TavoBossActionLeanIn::idleTime);
    t.Message("LeanDone", &TavoBossActionLeanIn::LeanDone);
    t.Message("CancelIdle", &TavoBossActionLeanIn::CancelIdle);
    t.Message("OnInterupt", &TavoBossActionLeanIn::OnInterupt);
}

void TavoBossActionLeanIn::Begin() {
    CancelInvoke();
    if (engine::Animator* a = Anim()) a->SetBool("bossLeanIn", true);
    Invoke("LeanDone", idleTime);
}

void TavoBossActionLeanIn::OnInterupt() {
    CancelInvoke();
    if (engine::Animator* a = Anim()) a->SetBool("bossLeanIn", false);
}

void TavoBossActionLeanIn::LeanDone() {
    if (engine::Animator* a = Anim()) a->SetBool("bossLeanIn", false);
    ReportDone();
}

// ---- roar

void TavoBossActionRoar::Describe(engine::TypeBuilder<TavoBossActionRoar>& t) {
    t.Field("resultObject", &TavoBossActionRoar::resultObject);
    t.Field("resultDelay", &TavoBossActionRoar::resultDelay);
    t.Message("OnRoar", &TavoBossActionRoar::OnRoar);
    t.Message("ActivateResult", &TavoBossActionRoar::ActivateResult);
    t.Message("OnInterupt", &TavoBossActionRoar::OnInterupt);
}

void TavoBossActionRoar::OnCreate() {
    if (engine::Object* result = resultObject.Get()) result->SetActive(false);
}

void TavoBossActionRoar::Begin() {
    activateOnRoar = true;
    if (engine::Animator* a = Anim()) a->SetTrigger("bossRoar");
}

void TavoBossActionRoar::OnRoar() {
    if (activateOnRoar) Invoke("ActivateResult", resultDelay);
}

void TavoBossActionRoar::ActivateResult() {
    activateOnRoar = false;
    Restart(resultObject);
}

void TavoBossActionRoar::OnInterupt() {
    CancelInvoke();
    activateOnRoar = false;
}

// ---- slam

void TavoBossActionSlam::Begin() {
    CancelInvoke();
    if (engine::Animator* a = Anim()) a->SetTrigger("bossSlam");
}

// ---- spit down

void TavoBossActionSpitDown::Describe(engine::TypeBuilder<TavoBossActionSpitDown>& t) {
    t.Field("volleyAmount", &TavoBossActionSpitDown::volleyAmount);
    t.Field("spitCannon", &TavoBossActionSpitDown::spitCannon);
    t.Field("spitEffect", &TavoBossActionSpitDown::spitEffect);
    t.Message("OnSpitDown", &TavoBossActionSpitDown::OnSpitDown);
    t.Message("OnInterupt", &TavoBossActionSpitDown::OnInterupt);
}

void TavoBossActionSpitDown::Begin() {
    hasActivated = true;
    if (engine::Animator* a = Anim()) a->SetInteger("bossSpitDown", volleyAmount);
}

void TavoBossActionSpitDown::OnSpitDown() {
    if (!hasActivated) return;
    Restart(spitEffect);
    FireCannon(spitCannon);
    engine::Animator* a = Anim();
    shotsLeft = (a ? a->GetInteger("bossSpitDown") : 0) - 1;
    if (a) a->SetInteger("bossSpitDown", shotsLeft);
    if (shotsLeft <= 0) hasActivated = false;
}

void TavoBossActionSpitDown::OnInterupt() {
    hasActivated = false;
    shotsLeft = 0;
    if (engine::Animator* a = Anim()) a->SetInteger("bossSpitDown", 0);
}

// ---- spit up

void TavoBossActionSpitUp::Describe(engine::TypeBuilder<TavoBossActionSpitUp>& t) {
    t.Field("volleyAmount", &TavoBossActionSpitUp::volleyAmount);
    t.Field("spitCannon", &TavoBossActionSpitUp::spitCannon);
    t.Field("spitEffect", &TavoBossActionSpitUp::spitEffect);
    t.Message("OnSpitUp", &TavoBossActionSpitUp::OnSpitUp);
    t.Message("DropSpit", &TavoBossActionSpitUp::DropSpit);
    t.Message("OnInterupt", &TavoBossActionSpitUp::OnInterupt);
}

void TavoBossActionSpitUp::Begin() {
    if (engine::Animator* a = Anim()) a->SetInteger("bossSpitUp", volleyAmount);
}

void TavoBossActionSpitUp::OnSpitUp() {
    Restart(spitEffect);
    engine::Animator* a = Anim();
    shotsLeft = (a ? a->GetInteger("bossSpitUp") : 0) - 1;
    if (a) a->SetInteger("bossSpitUp", shotsLeft);
    Invoke("DropSpit", kDropDelay);
}

void TavoBossActionSpitUp::DropSpit() {
    FireCannon(spitCannon);
}

void TavoBossActionSpitUp::OnInterupt() {
    CancelInvoke();
    if (engine::Animator* a = Anim()) a->SetInteger("bossSpitUp", 0);
}

}  // namespace game
