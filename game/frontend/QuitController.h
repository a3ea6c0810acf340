#pragma once
// In "QuitScene": ends the application once the scene has shown for `m_QuitDelay` seconds, so
// the transition's cover and the last flush finish before the window goes.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class QuitController : public engine::Component {
    ENGINE_COMPONENT(QuitController, engine::Component)
  public:
    /// Seconds of real time before quitting; 0 quits on the first frame.
    float m_QuitDelay = 0.5f;
    float m_QuitTimer = 0.0f;

    void OnCreate() override { m_QuitTimer = 0.0f; }
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<QuitController>& t) {
        t.Field("m_QuitDelay", &QuitController::m_QuitDelay);
    }
};

}  // namespace game
