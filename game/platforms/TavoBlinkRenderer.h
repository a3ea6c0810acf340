#pragma once
// Makes a renderer flicker, a few frames hidden in every few, starting a while after it is switched
// on: a platform about to vanish, a pickup about to expire. Switched off, it stops and leaves the
// renderer shown.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace game {

class TavoBlinkRenderer : public engine::Component {
    ENGINE_COMPONENT(TavoBlinkRenderer, engine::Component)
  public:
    /// What blinks.
    engine::Ref<engine::Renderer> blinkRenderer;
    /// Seconds after enabling before the blinking starts.
    float blinkDelay = 0.0f;
    /// Frames in one blink cycle; 0 or less does not blink.
    int32_t blinkInterval = 5;
    /// Frames hidden at the start of each cycle.
    int32_t blinkFrames = 3;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void StartBlink();
    void StopBlink();

    bool IsBlinking() const { return blinking_; }

    static void Describe(engine::TypeBuilder<TavoBlinkRenderer>& t);

  private:
    bool blinking_ = false;
};

}  // namespace game
