/*
 * Walks the platform through its states with one timer that starts at the trigger and is not
 * cleared between stages, so each mark is a sum of the constants before it. OnStartCollapse begins
 * the run, OnUpdate moves it on and toggles the parts, and Enable puts everything back, both at
 * the end of a run and when its message arrives.
 */
#include "game/platforms/TavoCollapsingPlatform.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/triggers/NamedEffects.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TavoCollapsingPlatform::OnStartCollapse(int32_t id) {
    // A second trigger during a collapse is ignored, so it cannot restart the timer.
    if (id != 0 || state != kIdle) return;
    timer = 0.0f;
    state = kTriggered;
    if (engine::Object* broken = brokenModel.Get()) {
        broken->GetTransform().SetPosition(GetTransform().Position() + kBrokenTransformOffset);
    }
    Show(brokenModel, true);
    Show(intactModel, false);
}

void TavoCollapsingPlatform::OnUpdate() {
    if (state == kIdle) return;
    const glm::vec3 platform = GetTransform().Position();
    if (state == kShaking) {
        if (engine::Object* broken = brokenModel.Get()) {
            glm::vec3 p = broken->GetTransform().Position();
            // The height is worked out afresh from the platform, so shakes do not add up. At timer
            // 1.0 the curve is read at 0.5; a value of 1 there gives 0.35 - 0.21 = 0.14 above the
            // platform.
            p.y = platform.y +
                  shakeCurve.Evaluate((timer - kTimeToShakeStart) / kTimeToCollapse) * kShakeAmplitude +
                  kBrokenTransformOffset.y;
            broken->GetTransform().SetPosition(p);
        }
    }
    timer += GetWorld().GetTime().DeltaTime();
    // One long frame may pass several marks; each is taken in turn.
    if (state == kTriggered && timer >= kTimeToShakeStart) state = kShaking;
    // These tests must stay in rising order: a 2 s frame right after the trigger goes through
    // shaking and broken to gone at once, then waits for 6.65 s.
    if (state == kShaking && timer >= kTimeToShakeStart + kTimeToCollapse) {
        state = kBroken;
        Show(brokenModel, false);
        Show(breakEffect, true);
    }
    if (state == kBroken && timer >= kTimeToShakeStart + kTimeToCollapse + kTimeToColliderOff) {
        state = kGone;
        Show(platformCollider, false);
    }
    if (state == kGone && timer >= kTimeToShakeStart + kTimeToCollapse + kTimeToColliderOff + kTimeToReset) {
        PlayNamedEffect(GetWorld(), "PoofSmallEffect", platform, engine::kIdentity);
        Enable();
    }
}

// Also abandons a collapse under way. The broken model is put back at its rest height because
// shaking leaves it wherever the last frame set it.
void TavoCollapsingPlatform::Enable() {
    if (engine::Object* broken = brokenModel.Get()) {
        broken->GetTransform().SetPosition(GetTransform().Position() + kBrokenTransformOffset);
    }
    Show(brokenModel, false);
    Show(intactModel, true);
    Show(platformCollider, true);
    Show(breakEffect, false);
    timer = 0.0f;
    state = kIdle;
}

void TavoCollapsingPlatform::Describe(engine::TypeBuilder<TavoCollapsingPlatform>& t) {
    t.Field("shakeCurve", &TavoCollapsingPlatform::shakeCurve);
    t.Field("intactModel", &TavoCollapsingPlatform::intactModel);
    t.Field("brokenModel", &TavoCollapsingPlatform::brokenModel);
    t.Field("platformCollider", &TavoCollapsingPlatform::platformCollider);
    t.Field("breakEffect", &TavoCollapsingPlatform::breakEffect);
    t.Message("OnStartCollapse", &TavoCollapsingPlatform::OnStartCollapse);
    t.Message("Enable", &TavoCollapsingPlatform::Enable);
}

}  // namespace game
