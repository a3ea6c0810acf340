/*
 * Blends an object's drawn pose between its last two physics steps. BeforeStep and AfterStep must
 * bracket each step: the first discards a history that no longer fits, the second moves the latest
 * pose to previous. The transform's change count tells whether anything wrote to it in between.
 */
#include "engine/render/Interpolated.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {
void Interpolated::OnEnable() {
    Snap();
}

Interpolated::Pose Interpolated::Current() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

void Interpolated::Snap() {
    previous_ = latest_ = Current();
    seenChanges_ = GetTransform().ChangeCount();
}

bool Interpolated::MovedOutsideStep() const {
    return GetTransform().ChangeCount() != seenChanges_;
}

void Interpolated::BeforeStep() {
    // The new pose becomes both ends of the blend, so nothing slides.
    if (MovedOutsideStep()) Snap();
}

void Interpolated::AfterStep() {
    previous_ = latest_;
    latest_ = Current();
    seenChanges_ = GetTransform().ChangeCount();
}

glm::mat4 Interpolated::DrawMatrix(float blend) const {
    blend = glm::clamp(blend, 0.0f, 1.0f);
    glm::vec3 p = glm::mix(previous_.position, latest_.position, blend);
    glm::quat q = glm::slerp(previous_.rotation, latest_.rotation, blend);
    glm::vec3 s = glm::mix(previous_.scale, latest_.scale, blend);
    return glm::scale(glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q), s);
}

}  // namespace engine
