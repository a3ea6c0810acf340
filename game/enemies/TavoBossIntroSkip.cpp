#include "game/enemies/TavoBossIntroSkip.h"

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/enemies/TavoBossMasterBehaviour.h"
#include "game/input/TavoInputHandler.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoBossIntroSkip::Describe(engine::TypeBuilder<TavoBossIntroSkip>& t) {
    t.Field("bossAnimator", &TavoBossIntroSkip::bossAnimator);
    t.Field("bossObject", &TavoBossIntroSkip::bossObject);
    t.Message("SkipIntro", &TavoBossIntroSkip::SkipIntro);
}

void TavoBossIntroSkip::OnFirstFrame() {
    engine::World& world = GetWorld();
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    introSequenceObject = world.FindIncludingInactive("IntroSequence");
}

bool TavoBossIntroSkip::FightStarted() const {
    const engine::Object* boss = bossObject.Get();
    const auto* master = boss ? boss->GetComponent<TavoBossMasterBehaviour>() : nullptr;
    return master && master->FightStarted();
}

void TavoBossIntroSkip::OnUpdate() {
    if (activated) return;
    // The intro ended by itself: there is nothing left to skip.
    if (FightStarted()) {
        activated = true;
        return;
    }
    TavoInputHandler* input = inputHandler.Get();
    if (input && input->MyGetButton("Jump")) {
        activated = true;
        Invoke("SkipIntro", kSkipDelay);
    }
}

void TavoBossIntroSkip::SkipIntro() {
    if (FightStarted()) return;
    engine::Object* boss = bossObject.Get();
    if (boss) boss->SetActive(true);
    if (engine::Animator* animator = bossAnimator.Get()) animator->SetTrigger("bossSkipIntro");
    if (engine::Object* intro = introSequenceObject.Get())
        intro->SendMessage(kOnActivate, kTriggerIdBossAfterDeath, engine::Receiver::Required);
    if (boss) boss->SendMessage("IntroDone", {}, engine::Receiver::Required);
}

}  // namespace game
