/*
 * Turns the heroine's contacts into game events: trigger entries and capsule hits are sorted by
 * tag and state, then passed to handlers for damage, enemies, power-ups, boxes, pads and the goal.
 * OnUpdate runs what those handlers start, namely the blinking invincibility and the slow motion,
 * and also watches the countdown and the fall time. The current power-up, timers and combo live in
 * TavoGlobalVariables and are shared with other code. Both timers here use 0 for "not running",
 * and both endings of play, Death and Goal, must close the slow motion because updates stop after
 * them.
 */
#include "game/player/TavoWorldInteraction.h"

#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/collectibles/TavoPowerUpPickUp.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/enemies/TavoEnemy.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/player/TavoDoubleJump.h"
#include "game/player/TavoGroundPound.h"
#include "game/player/TavoHurtTrigger.h"
#include "game/player/TavoPlatformInputController.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/triggers/TriggerIds.h"

namespace game {

namespace {

constexpr float kSlowMotionScale = 0.01f;
// Real seconds, since game time itself is slowed while this runs.
constexpr float kSlowMotionSeconds = 0.7f;
constexpr float kStompBounce = 5.0f;
constexpr float kGiftBoxBounce = 30.0f;
constexpr const glm::vec2 kDeathShake{2.0f, 1.0f};
// glm takes w first, so this is the identity rotation.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Depth-first search below `root`, inactive objects included.
engine::Object* FindDescendant(engine::Object& root, std::string_view name) {
    // A child is tested before its own subtree, and that subtree before the next sibling, so a
    // deep match under the first child beats a direct second child. The root itself is not tested.
    for (engine::Object* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

template <typename T>
T* ComponentOnOrAbove(engine::Object& object) {
    return object.GetComponentInParent<T>();
}

}  // namespace

void TavoWorldInteraction::Describe(engine::TypeBuilder<TavoWorldInteraction>& t) {
    t.Field("playerDeathEffect", &TavoWorldInteraction::playerDeathEffect);
    t.Field("playerHurtEffect", &TavoWorldInteraction::playerHurtEffect);
    t.Field("playerBopEffectiveEffect", &TavoWorldInteraction::playerBopEffectiveEffect);
    t.Field("playerBopInaffectiveEffect", &TavoWorldInteraction::playerBopInaffectiveEffect);
    t.Field("powerUpGainEffect", &TavoWorldInteraction::powerUpGainEffect);
    t.Field("powerUpLossEffect", &TavoWorldInteraction::powerUpLossEffect);
    t.Field("consolationPrize", &TavoWorldInteraction::consolationPrize);
    t.Field("scaleTimeTransitionCurve", &TavoWorldInteraction::scaleTimeTransitionCurve);
    t.Field("powerUpModels", &TavoWorldInteraction::powerUpModels);
    t.Field("timedPowerUpModels", &TavoWorldInteraction::timedPowerUpModels);
    t.Field("knockbackFactor", &TavoWorldInteraction::knockbackFactor);
    t.Field("fallTime", &TavoWorldInteraction::fallTime);
    t.Field("playerHasDied", &TavoWorldInteraction::playerHasDied);
    t.Message("OnJump", &TavoWorldInteraction::OnJump);
    t.Message("OnLand", &TavoWorldInteraction::OnLand);
    t.Message("Death", &TavoWorldInteraction::Death);
    t.Message("UpdatePowerUps", &TavoWorldInteraction::UpdatePowerUps);
}

void TavoWorldInteraction::OnCreate() {
    engine::World& world = GetWorld();
    inGameUIScript = world.Find("HUDCanvas");
    animationHandler = GetComponent<TavoAnimationHandler>();
    thePlayerMotor = GetComponent<CharacterMotor>();
    thePlayerController = GetComponent<engine::CharacterCapsule>();
    animator = GetComponent<engine::Animator>();
    commonEffects = TavoCommonEffectsManager::Find(world);
    if (engine::Object* container = world.Find("PlayerContainer")) {
        if (engine::Object* player = container->FindChild("Player")) {
            platformInputController = player->GetComponent<TavoPlatformInputController>();
        }
    }
    // The power-up models start switched off, so their abilities are searched among inactive ones.
    doubleJumpScript = GetObject().GetComponentInChildren<TavoDoubleJump>(true);
    // Passing true includes inactive objects, as for the double jump.
    groundPoundScript = GetObject().GetComponentInChildren<TavoGroundPound>(true);

    engine::Object* dorla = FindDescendant(GetObject(), "Dorla");
    // Falls back to the whole world when no such object hangs below her.
    if (!dorla) dorla = world.Find("Dorla");
    dorlaMeshRenderer = dorla;
    if (dorla) {
        std::vector<engine::Renderer*> renderers;
        dorla->GetComponentsInChildren(renderers, true);
        // Kept as references so that blinking does not search the hierarchy again on each change.
        for (engine::Renderer* r : renderers) dorlaRenderers_.emplace_back(r);
    }
}

void TavoWorldInteraction::OnFirstFrame() {
    // Shows the model for whatever power-up the global state already holds when she starts.
    UpdatePowerUps();
}

void TavoWorldInteraction::OnUpdate() {
    engine::Time& time = GetWorld().GetTime();
    // While paused the time scale is left alone, or a running slow motion would overwrite the
    // pause's own value.
    if (!TavoGlobalVariables::isPaused) UpdateScaledTime();

    // The timer holds the game time at which invincibility ends, not a remaining duration; 0 means
    // none is running.
    if (invincibilityTimer != 0.0f && time.GameTime() > invincibilityTimer) {
        invincibilityTimer = 0.0f;
        ShowHeroine(true);
        if (timedPowerUpModels.size() > static_cast<size_t>(kInvincibilityId)) {
            if (engine::Object* model = timedPowerUpModels[kInvincibilityId].Get()) model->SetActive(false);
        }
    } else if (invincibilityTimer > 0.0f) {
        // One frame in three is hidden: frame 9 hides her, 10 and 11 show her. Damage and the
        // invincibility power-up share this timer, so she blinks for both.
        ShowHeroine(time.FrameCount() % 3 != 0);
    }

    engine::CharacterCapsule* capsule = thePlayerController.Get();
    const bool grounded = capsule && capsule->IsGrounded();
    // Landing ends a kill combo, except during invincibility, when it carries on across the
    // ground.
    if (grounded && !IsInvincible()) TavoGlobalVariables::killCombo = 0;

    if (TavoGlobalVariables::timer < 0.0f) {
        Death();
        // Death has switched her object off, so the fall time is not worth updating.
        return;
    }

    const float verticalSpeed = capsule ? capsule->Velocity().y : 0.0f;
    // Falling counts from more than 1 unit per second downwards and off the ground; anything else
    // restarts the count. Without a capsule the speed reads as 0, which also clears it.
    if (verticalSpeed >= -1.0f || grounded) {
        fallTime = 0.0f;
    } else {
        fallTime += time.DeltaTime();
    }
}

void TavoWorldInteraction::OnTriggerEnter(engine::Collider& other) {
    // The first matching tag wins, so the order of the tests matters for the pads, which appear in
    // more than one of them.
    engine::Object& object = other.GetObject();
    // Goes straight to Death without asking about invincibility or a power-up, unlike the hurt
    // tags, which pass through ApplyDamage.
    if (object.CompareTag("DeathTrigger")) {
        Death();
    } else if (object.CompareTag("EnemyTrigger")) {
        HitEnemy(other);
    } else if (object.CompareTag("HurtTrigger") || object.CompareTag("Explosion")) {
        ApplyDamage(other);
    } else if (object.CompareTag("PowerUp")) {
        GetPowerUp(other);
    } else if (object.CompareTag("TimedPowerUp")) {
        GetTimedPowerUp(other);
    } else if (object.CompareTag("Goal")) {
        Goal(other);
    } else if ((object.CompareTag("JumpPad") || object.CompareTag("SpringPad")) &&
               TavoGlobalVariables::currentPowerUp == 2) {
        if (TavoDoubleJump* doubleJump = doubleJumpScript.Get()) doubleJump->ResetDoubleJump();
    } else if (object.CompareTag("JumpPad") && IsStomping()) {
        SetTrigger("stompExit");
    } else if (object.CompareTag("SpringPad") && animator &&
               (animator->IsInState("Stomp") || animator->IsInState("StompHit"))) {
        StompSpringPad(other);
    } else if (object.CompareTag("GiftBox")) {
        StartRoutine(CheckGiftBox(&object, 0.0f));
    }
}

void TavoWorldInteraction::OnCapsuleHit(const engine::CapsuleHit& hit) {
    if (!hit.object) return;
    if (hit.object->CompareTag("GiftBox")) {
        // The volume and the solid box use different height margins: 0 on entering the trigger,
        // 0.5 when the capsule strikes the box.
        StartRoutine(CheckGiftBox(hit.object, 0.5f));
    } else if (hit.object->CompareTag("RockBlock") && IsStomping()) {
        StartRoutine(StompRockBlock(hit.object));
    }
}

// Opens the block with the same message a gift box takes, then bounces her one physics step later.
// The motor is marked as off the ground before that wait.
engine::Routine TavoWorldInteraction::StompRockBlock(engine::Ref<engine::Object> block) {
    engine::SendMessage(block.Get(), "OpenGiftBox", {}, engine::Receiver::Required);
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->grounded = false;
    SetTrigger("stompHit");
    co_await engine::NextPhysicsStep();
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetVelocity(glm::vec3(0.0f, kStompBounce, 0.0f));
}

// Stomping is read from the animator's states instead of a flag of its own, so renaming one of
// these three states would silently turn stomps into ordinary contacts.
bool TavoWorldInteraction::IsStomping() {
    engine::Animator* a = animator.Get();
    return a && (a->IsInState("StartStomp") || a->IsInState("Stomp") || a->IsInState("StompHit"));
}

void TavoWorldInteraction::Death() {
    if (auto* relay = OrbelGamesideRelay::Instance()) {
        // With no lives left both events are reported, the game over first and then the death.
        if (TavoGlobalVariables::lives == 0)
            relay->GsReportEvent(fmt::format("GameOver on {}", TavoGlobalVariables::currentLevelName));
        relay->GsReportEvent(fmt::format("Death on {}", TavoGlobalVariables::currentLevelName));
    }
    playerHasDied = true;
    // She is switched off below and stops updating: the slow motion must not outlive her, or the
    // HUD's death wait would run at a hundredth of its speed.
    EndSlowMotion();
    TavoGlobalVariables::SetCameraShake(kDeathShake);
    PlayEffect(playerDeathEffect, GetTransform().Position());
    SendToHud("PlayerDead");
    // Comes last, after the effect, the camera shake and the HUD message have been sent.
    GetObject().SetActive(false);
}

void TavoWorldInteraction::HitEnemy(engine::Collider& enemyCollider) {
    auto* enemy = enemyCollider.GetObject().GetComponent<TavoEnemy>();
    if (!enemy) return;
    if (!IsStomping()) {
        // An enemy without hit points can neither be bopped nor hurt her while it is still around.
        if (enemy->CurrentHitPoints() <= 0) return;
        // The order of this test matters: BopCheck may give back the double jump, so it must not
        // run for an enemy that cannot be bopped.
        if (enemy->isBoppable && BopCheck(enemyCollider)) {
            if (CharacterMotor* motor = thePlayerMotor.Get())
                motor->SetVelocity(glm::vec3(0.0f, enemy->bopBounce, 0.0f));
            PlayEffect(enemy->hurtByBopping ? playerBopEffectiveEffect : playerBopInaffectiveEffect,
                       GetTransform().Position());
            enemyCollider.GetObject().SendMessage("GotBopped", {}, engine::Receiver::Required);
        } else if (engine::Object* hurt = enemy->hurtTrigger.Get()) {
            // She is not damaged here; the enemy's own hurt object is switched on instead.
            hurt->SetActive(true);
        }
        return;
    }
    // A stomp on an enemy that cannot be stomped, or has no hit points left, does nothing: neither
    // a bounce nor the hurt object follows.
    if (enemy->isStompable && enemy->CurrentHitPoints() >= 1) {
        SetTrigger("stompHit");
        if (CharacterMotor* motor = thePlayerMotor.Get())
            motor->SetVelocity(glm::vec3(0.0f, kStompBounce, 0.0f));
        enemyCollider.GetObject().SendMessage("GotStomped", {}, engine::Receiver::Required);
    }
}

bool TavoWorldInteraction::BopCheck(engine::Collider& enemyCollider) {
    engine::CharacterCapsule* capsule = thePlayerController.Get();
    if (!capsule) return false;
    float bodySpeed = 0.0f;
    if (auto* body = ComponentOnOrAbove<engine::Rigidbody>(enemyCollider.GetObject()))
        bodySpeed = body->Velocity().y;
    // Her vertical speed is compared with the enemy's, so she must be closing in from above.
    // Falling at -6 onto an enemy rising at 2 gives -8 and counts; both falling at -6 gives 0 and
    // does not. An enemy without a rigidbody counts as still.
    if (capsule->Velocity().y - bodySpeed >= -0.1f) return false;
    if (TavoGlobalVariables::currentPowerUp == 2) {
        // A bop refreshes the double jump, so she can chain from enemy to enemy with power-up 2.
        if (TavoDoubleJump* doubleJump = doubleJumpScript.Get()) doubleJump->ResetDoubleJump();
    }
    return true;
}

void TavoWorldInteraction::ApplyDamage(engine::Collider& hurter) {
    if (IsInvincible()) return;
    // A power-up serves as one spare hit: with none the hit is fatal, otherwise it is lost and she
    // survives.
    if (TavoGlobalVariables::currentPowerUp == 0) {
        Death();
        return;
    }
    const glm::vec3 heroine = GetTransform().Position();
    const engine::Transform& hurterTransform = hurter.GetTransform();
    const glm::vec3 source = hurterTransform.Position();

    SetTrigger("hurt");
    // Drops straight to 0 whichever power-up she had. The models are refreshed after this, since
    // UpdatePowerUps reads the global value.
    TavoGlobalVariables::currentPowerUp = 0;
    UpdatePowerUps();
    invincibilityTimer = static_cast<float>(GetWorld().GetTime().GameTime()) + kHurtInvincibility;
    ScaleTimeForSeconds(kSlowMotionScale, kSlowMotionSeconds);
    // Played a fifth of the way from her to the hurter: with her at x = 0 and the hurter at x = 10
    // it appears at x = 2.
    PlayEffect(playerHurtEffect, glm::mix(heroine, source, 0.2f));
    PlayEffect(powerUpLossEffect, heroine);

    // Colliders without their own settings push like a default hurt trigger, from their centre.
    const TavoHurtTrigger defaults;
    const TavoHurtTrigger* settings = hurter.GetObject().GetComponent<TavoHurtTrigger>();
    // May point at the local defaults, so the pointer must not be kept beyond this call.
    if (!settings) settings = &defaults;
    const glm::vec2 push = settings->knockBack;
    glm::vec3 knockback;
    if (settings->knockBackFromCentre) {
        // Measured from the hurter to a point one unit above her position.
        glm::vec3 d = heroine + glm::vec3(0.0f, 1.0f, 0.0f) - source;
        // A hurter right at her centre has no "away": she is pushed back the way she came.
        if (glm::dot(d, d) < 1e-8f) d = -GetTransform().Forward();
        d = glm::normalize(d);
        // The direction is normalised in three dimensions, but its height is then replaced by
        // push.y. A hurter well below her therefore pushes less sideways: d = (3, 4, 0) becomes
        // (0.6, 0.8, 0), and a push of (10, 5) gives (6, 5, 0).
        knockback = glm::vec3(d.x * push.x, push.y, d.z * push.x);
    } else {
        glm::vec3 f = hurterTransform.Forward();
        // The hurter's axis may point either way, so it is flipped when it leads from her towards
        // the hurter. With her at x = 3, the hurter at x = 5 and a forward of (1, 0, 0), the dot
        // product is 2 and she is pushed towards -x.
        if (glm::dot(f, source - heroine) >= 0.0f) f = -f;
        knockback = f * push.x + glm::vec3(0.0f, push.y, 0.0f);
    }
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->SetVelocity(knockback * knockbackFactor);
}

void TavoWorldInteraction::UpdatePowerUps() {
    // Everything goes off first, so at most one model is left showing whatever was on before.
    for (auto& model : powerUpModels) {
        if (engine::Object* m = model.Get()) m->SetActive(false);
    }
    const int current = TavoGlobalVariables::currentPowerUp;
    if (current <= 0) return;
    // A number from a save or a continue record beyond this heroine's models is kept (a later
    // heroine may show it) but shows nothing here.
    if (static_cast<size_t>(current) > powerUpModels.size()) {
        engine::LogError("[WorldInteraction] power-up {} has no model (the heroine has {})", current,
                         powerUpModels.size());
        return;
    }
    // Power-up numbers start at 1 because 0 means none, so number 2 shows the model at index 1.
    if (engine::Object* m = powerUpModels[static_cast<size_t>(current - 1)].Get()) m->SetActive(true);
}

void TavoWorldInteraction::GetPowerUp(engine::Collider& box) {
    auto* pickUp = ComponentOnOrAbove<TavoPowerUpPickUp>(box.GetObject());
    if (!pickUp) return;
    const int id = pickUp->powerUpId;
    int& current = TavoGlobalVariables::currentPowerUp;
    // Number 1 is taken only when she has nothing, and a repeat of the current one is refused.
    // Holding 2, a pickup of 1 or 2 gives the consolation effect, while 3 replaces it.
    if ((id != 1 || current == 0) && id != current) {
        current = id;
        PlayEffect(powerUpGainEffect, GetTransform().Position());
    } else {
        PlayEffect(consolationPrize, GetTransform().Position());
    }
    UpdatePowerUps();
    // The slow motion runs for a refused pickup as well.
    ScaleTimeForSeconds(kSlowMotionScale, kSlowMotionSeconds);
}

void TavoWorldInteraction::GetTimedPowerUp(engine::Collider& box) {
    auto* pickUp = ComponentOnOrAbove<TavoPowerUpPickUp>(box.GetObject());
    if (!pickUp) return;
    const int id = pickUp->powerUpId;
    // Timed power-ups index their list directly from 0, unlike the lasting ones, so 0 is a valid
    // number here.
    if (id < 0 || static_cast<size_t>(id) >= timedPowerUpModels.size()) {
        engine::LogError("[WorldInteraction] timed power-up {} has no model (the heroine has {})", id,
                         timedPowerUpModels.size());
        return;
    }
    if (engine::Object* model = timedPowerUpModels[static_cast<size_t>(id)].Get()) model->SetActive(true);
    if (id == kInvincibilityId) {
        // Replaces a running end time instead of adding to it.
        invincibilityTimer = static_cast<float>(GetWorld().GetTime().GameTime()) + kInvincibilityPowerUp;
    }
    PlayEffect(powerUpGainEffect, GetTransform().Position());
}

void TavoWorldInteraction::ScaleTimeForSeconds(float timeScale, float seconds) {
    scaleTimeAmount = timeScale;
    // Calling this during a slow motion restarts it from now with the new values.
    scaleTimeTransitionStart = static_cast<float>(GetWorld().GetTime().RealTime());
    scaleTimeTimer = scaleTimeTransitionStart + seconds;
}

void TavoWorldInteraction::UpdateScaledTime() {
    if (scaleTimeTimer == 0.0f) return;  // not ours to write: the scene's reveal and the pause own it
    const float now = static_cast<float>(GetWorld().GetTime().RealTime());
    if (now >= scaleTimeTimer) {
        EndSlowMotion();
        return;
    }
    const float span = scaleTimeTimer - scaleTimeTransitionStart;
    // Progress goes from 0 to 1 over the span, and a zero span counts as finished to avoid
    // dividing by it. The curve is read at the amount plus progress: 0.35 s into 0.7 s with an
    // amount of 0.01 reads it at 0.51.
    const float progress = span > 0.0f ? (now - scaleTimeTransitionStart) / span : 1.0f;
    GetWorld().GetTime().SetTimeScale(scaleTimeTransitionCurve.Evaluate(scaleTimeAmount + progress));
}

void TavoWorldInteraction::EndSlowMotion() {
    // Without a slow motion of our own the scale is left alone, so Death and Goal can call this at
    // any time without disturbing a value set elsewhere.
    if (scaleTimeTimer == 0.0f) return;
    scaleTimeTimer = 0.0f;
    GetWorld().GetTime().SetTimeScale(1.0f);
}

void TavoWorldInteraction::OnJump() {
    PlayEffect("Jump_Effect", GetTransform().Position());
}

void TavoWorldInteraction::OnLand() {
    // Most heroines have nothing listening to landings; that is no error.
    GetObject().SendMessage(kOnActivate, static_cast<int32_t>(kLandTrigger), engine::Receiver::Optional);
}

void TavoWorldInteraction::Goal(engine::Collider& goal) {
    if (engine::Object* pusher = GetObject().FindChild("Side_Pusher")) pusher->SetActive(false);
    TavoGlobalVariables::pauseTimers = true;
    if (TavoPlatformInputController* input = platformInputController.Get()) input->autoRotate = false;
    if (CharacterMotor* motor = thePlayerMotor.Get()) {
        // Stopped before control is taken away, so no leftover speed carries her off the goal.
        motor->SetVelocity(glm::vec3(0.0f));
        motor->SetControllable(false);
    }
    const engine::Transform& g = goal.GetTransform();
    // The capsule and the transform are both moved to the same spot, so the physics body and the
    // visible heroine agree.
    if (engine::CharacterCapsule* capsule = thePlayerController.Get()) capsule->Teleport(g.Position());
    GetTransform().SetPositionAndRotation(g.Position(), g.Rotation());
    SetTrigger("victory");
    SendToHud("TriggerSummary");
    fallTime = 0.0f;
    // Disabled below, this component no longer blinks her or eases the time back: a goal reached on
    // a hidden frame or in slow motion would otherwise leave her invisible or the summary crawling.
    ShowHeroine(true);
    EndSlowMotion();
    // Comes last, as OnUpdate will no longer run to finish anything left open.
    SetEnabled(false);
}

void TavoWorldInteraction::StompSpringPad(engine::Collider& pad) {
    pad.GetObject().SendMessage("LockSpring", {}, engine::Receiver::Required);
}

// The box is held as a reference taken by value, because the routine outlives the call that
// started it.
engine::Routine TavoWorldInteraction::CheckGiftBox(engine::Ref<engine::Object> box, float heightOffset) {
    engine::Object* b = box.Get();
    engine::CharacterCapsule* capsule = thePlayerController.Get();
    if (!b || !capsule) co_return;
    // Hitting the box on the way up does not open it.
    if (capsule->Velocity().y > 0.0f) co_return;
    // She must be strictly above the box plus the margin: with the box at 2 and a margin of 0.5, a
    // height of 2.5 is refused and 2.6 opens it.
    if (GetTransform().Position().y <= b->GetTransform().Position().y + heightOffset) co_return;
    b->SendMessage("OpenGiftBox", {}, engine::Receiver::Required);
    co_await engine::NextPhysicsStep();
    if (CharacterMotor* motor = thePlayerMotor.Get())
        motor->SetVelocity(glm::vec3(0.0f, kGiftBoxBounce, 0.0f));
}

void TavoWorldInteraction::PlayEffect(const std::string& name, const glm::vec3& where) {
    // An empty name is the way to configure no effect.
    if (name.empty()) return;
    if (!commonEffects) commonEffects = TavoCommonEffectsManager::Find(GetWorld());
    if (TavoCommonEffectsManager* effects = commonEffects.Get())
        effects->PlayEffectAtLocation(name, where, kNoRotation);
}

void TavoWorldInteraction::SetTrigger(std::string_view name) {
    if (TavoAnimationHandler* handler = animationHandler.Get()) handler->SetAnimationTrigger(name);
}

void TavoWorldInteraction::ShowHeroine(bool visible) {
    // Renderers are touched only when visibility changes, since the blink calls this on each
    // frame.
    if (visible == !heroineHidden_) return;
    heroineHidden_ = !visible;
    for (auto& renderer : dorlaRenderers_) {
        if (engine::Renderer* r = renderer.Get()) r->SetEnabled(visible);
    }
}

void TavoWorldInteraction::SendToHud(std::string_view message) {
    if (engine::Object* hud = inGameUIScript.Get()) hud->SendMessage(message, {}, engine::Receiver::Required);
}

}  // namespace game
