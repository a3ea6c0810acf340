/*
 * Copies chosen position and rotation axes from a source object onto this one. The three update
 * hooks each compare updateFunction with their own mode, so at most one of them calls Match, and
 * OnActivate calls it on a matching id. Match writes the position first, then the Euler angles one
 * axis at a time.
 */
#include "game/player/TavoMatchTransform.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoMatchTransform::Describe(engine::TypeBuilder<TavoMatchTransform>& t) {
    t.Field("parentTransform", &TavoMatchTransform::parentTransform);
    t.Field("matchPositionX", &TavoMatchTransform::matchPositionX);
    t.Field("matchPositionY", &TavoMatchTransform::matchPositionY);
    t.Field("matchPositionZ", &TavoMatchTransform::matchPositionZ);
    t.Field("matchRotationX", &TavoMatchTransform::matchRotationX);
    t.Field("matchRotationY", &TavoMatchTransform::matchRotationY);
    t.Field("matchRotationZ", &TavoMatchTransform::matchRotationZ);
    t.Field("updateFunction", &TavoMatchTransform::updateFunction);
    t.Field("triggerID", &TavoMatchTransform::triggerID);
    t.Message("OnActivate", &TavoMatchTransform::OnActivate);
}

void TavoMatchTransform::OnCreate() {
    // A source set beforehand is kept. If no heroine is found, Match does nothing until a source
    // is assigned.
    if (!parentTransform) parentTransform = FindHeroine(GetWorld());
}

void TavoMatchTransform::OnUpdate() {
    if (updateFunction == updateFuntionEnum::update) Match();
}

void TavoMatchTransform::OnPhysicsStep() {
    if (updateFunction == updateFuntionEnum::fixedUpdate) Match();
}

void TavoMatchTransform::OnLateUpdate() {
    if (updateFunction == updateFuntionEnum::lateUpdate) Match();
}

void TavoMatchTransform::OnActivate(int32_t id) {
    // The mode is not checked, so a matching id also copies in the three update modes.
    if (id == triggerID) Match();
}

void TavoMatchTransform::Match() {
    engine::Object* source = parentTransform.Get();
    if (!source) return;
    engine::Transform& own = GetTransform();
    const engine::Transform& from = source->GetTransform();
    glm::vec3 p = own.Position();
    const glm::vec3 q = from.Position();
    // An axis that is switched off keeps its own value: own (1, 2, 3), source (7, 8, 9) and only Y
    // off gives (7, 2, 9).
    if (matchPositionX) p.x = q.x;
    if (matchPositionY) p.y = q.y;
    if (matchPositionZ) p.z = q.z;
    own.SetPosition(p);
    // Angle by angle in X, Y, Z order, each keeping the other two as they stand then.
    const glm::vec3 target = from.EulerAngles();
    const bool match[3] = {matchRotationX, matchRotationY, matchRotationZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (!match[axis]) continue;
        // Read again on each pass, because the angles read back after a set may be a different
        // triple for the same orientation.
        glm::vec3 e = own.EulerAngles();
        e[axis] = target[axis];
        own.SetEulerAngles(e);
    }
}

}  // namespace game
