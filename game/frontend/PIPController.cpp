/*
 * Drives the pulse of a level select pip while it is marked new. Creation looks up the carousel by
 * name and takes its catalogue handle, and from then on each update turns elapsed time into a
 * scale through the size curve.
 */
#include "game/frontend/PIPController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LevelSelectUIController.h"

namespace game {

PIPController::PIPController(float pulsePeak, bool pulseWidth)
    : m_SizeCurve{{0, 1, 0, 0}, {0.5f, pulsePeak, 0, 0}, {1, 1, 0, 0}}, pulseWidth_(pulseWidth) {}

void PIPController::Describe(engine::TypeBuilder<PIPController>& t) {
    t.Field("m_AnimationDuration", &PIPController::m_AnimationDuration);
    t.Field("m_SizeCurve", &PIPController::m_SizeCurve);
}

void PIPController::OnCreate() {
    m_IsNew = false;
    m_Stars.assign(3, 0);
    if (engine::Object* controller = GetWorld().Find("LevelSelectController")) {
        m_LevelSelectController = controller->GetComponent<LevelSelectUIController>();
        // Taken once, here: a catalogue assigned to the carousel after this pip is created does
        // not reach it.
        if (m_LevelSelectController) m_LevelData = m_LevelSelectController->m_LevelData;
    }
    m_AnimationTime = 0.0f;
    m_CurrentSize = 1.0f;
}

void PIPController::OnUpdate() {
    auto* rect = GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (m_IsNew && m_AnimationDuration > 0.0f) {
        m_AnimationTime += GetWorld().GetTime().DeltaTime();
        // Restarts at 0 and drops the overshoot, so the curve is never asked beyond 1: with a
        // duration of 1, a time of 1.02 becomes 0.
        if (m_AnimationTime > m_AnimationDuration) m_AnimationTime = 0.0f;
        m_CurrentSize = m_SizeCurve.Evaluate(m_AnimationTime / m_AnimationDuration);
        rect->scale = {pulseWidth_ ? m_CurrentSize : 1.0f, m_CurrentSize};
    } else {
        // Rewinds, so the next pulse begins at its start instead of partway through.
        m_AnimationTime = 0.0f;
        m_CurrentSize = 1.0f;
        rect->scale = glm::vec2(1.0f);
    }
}

}  // namespace game
