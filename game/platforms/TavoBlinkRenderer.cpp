/*
 * Enabling schedules StartBlink after the delay; from then on each update shows or hides the
 * renderer by the frame number, until StopBlink shows it again.
 */
#include "game/platforms/TavoBlinkRenderer.h"

#include "engine/core/World.h"

namespace game {

void TavoBlinkRenderer::OnEnable() {
    // Starts from a shown, still renderer, whatever an earlier run left.
    StopBlink();
    Invoke("StartBlink", blinkDelay);
}

void TavoBlinkRenderer::OnDisable() {
    // A delayed start would otherwise fire while it is off.
    CancelInvoke("StartBlink");
    StopBlink();
}

void TavoBlinkRenderer::StartBlink() {
    // An interval of 0 must not reach the modulo in OnUpdate.
    blinking_ = blinkInterval > 0;
}

void TavoBlinkRenderer::StopBlink() {
    blinking_ = false;
    if (engine::Renderer* renderer = blinkRenderer.Get()) renderer->SetEnabled(true);
}

void TavoBlinkRenderer::OnUpdate() {
    engine::Renderer* renderer = blinkRenderer.Get();
    if (!blinking_ || !renderer) return;
    const auto frame = static_cast<int64_t>(GetWorld().GetTime().FrameCount());
    // With interval 5 and 3 hidden frames, remainders 0 to 2 hide and 3 to 4 show. The count is
    // the world's, so blinking may begin in mid-cycle.
    renderer->SetEnabled(frame % blinkInterval >= blinkFrames);
}

void TavoBlinkRenderer::Describe(engine::TypeBuilder<TavoBlinkRenderer>& t) {
    t.Field("blinkRenderer", &TavoBlinkRenderer::blinkRenderer);
    t.Field("blinkDelay", &TavoBlinkRenderer::blinkDelay);
    t.Field("blinkInterval", &TavoBlinkRenderer::blinkInterval);
    t.Field("blinkFrames", &TavoBlinkRenderer::blinkFrames);
    // Invoke in OnEnable finds the method by this name, so the two strings must match.
    t.Message("StartBlink", &TavoBlinkRenderer::StartBlink);
    t.Message("StopBlink", &TavoBlinkRenderer::StopBlink);
}

}  // namespace game
