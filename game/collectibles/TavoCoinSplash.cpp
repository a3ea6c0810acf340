/*
 * Prepares hidden copies at creation and throws them all in one go on the first matching id.
 * OnCreate swaps each template in objectsToSpawn for its copy, so SpawnObject must run after it.
 * The throws share spawnAngle: each one uses the current value and leaves the next direction
 * behind, which makes the order of the list the order of the fan.
 */
#include "game/collectibles/TavoCoinSplash.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void TavoCoinSplash::Describe(engine::TypeBuilder<TavoCoinSplash>& t) {
    t.Field("objectsToSpawn", &TavoCoinSplash::objectsToSpawn);
    t.Field("effect", &TavoCoinSplash::effect);
    t.Field("sourceTransform", &TavoCoinSplash::sourceTransform);
    t.Field("horizontalVelocityMinMax", &TavoCoinSplash::horizontalVelocityMinMax);
    t.Field("verticalVelocityMinMax", &TavoCoinSplash::verticalVelocityMinMax);
    t.Field("randomAngle", &TavoCoinSplash::randomAngle);
    t.Field("arc", &TavoCoinSplash::arc);
    t.Field("triggerID", &TavoCoinSplash::triggerID);
    t.Field("unParentCoins", &TavoCoinSplash::unParentCoins);
    t.Message("OnActivate", &TavoCoinSplash::OnActivate);
    t.Message("SpawnObject", &TavoCoinSplash::SpawnObject);
}

void TavoCoinSplash::OnCreate() {
    engine::World& world = GetWorld();
    engine::Object* source = sourceTransform.Get();
    if (!source) source = &GetObject();
    // Written back because SpawnObject reads the source again and gives up without one.
    sourceTransform = source;
    // Divides by the number of entries, not by the gaps between them, so a full circle does not
    // throw the last object along the first one's path: eight entries over 360 degrees lie 45
    // apart.
    angleInterval = objectsToSpawn.empty() ? 0.0f : arc / static_cast<float>(objectsToSpawn.size());
    const engine::Transform& at = source->GetTransform();
    for (auto& entry : objectsToSpawn) {
        engine::Object* templ = entry.Get();
        if (!templ) continue;
        engine::Object* copy =
            world.Instantiate(*templ, at.Position(), at.Rotation(), unParentCoins ? nullptr : source);
        copy->SetName(templ->Name());
        copy->SetActive(false);
        // From now on the list holds the copy, so a throw leaves the template alone.
        entry = copy;
    }
    if (engine::Object* shown = effect.Get()) shown->SetActive(false);
}

void TavoCoinSplash::OnActivate(int32_t id) {
    if (id != triggerID || hasActivated) return;
    hasActivated = true;
    if (engine::Object* shown = effect.Get()) shown->SetActive(true);
    for (size_t i = 0; i < objectsToSpawn.size(); ++i) SpawnObject(static_cast<int32_t>(i));
}

void TavoCoinSplash::SpawnObject(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= objectsToSpawn.size()) return;
    engine::Object* object = objectsToSpawn[static_cast<size_t>(i)].Get();
    engine::Object* source = sourceTransform.Get();
    if (!object || !source) return;
    // An unparented copy does not follow the source, which may have moved since creation, so its
    // position is taken afresh.
    if (unParentCoins) object->GetTransform().SetPosition(source->GetTransform().Position());
    object->SetActive(true);
    const glm::vec3 forward = unParentCoins ? glm::vec3(0.0f, 0.0f, 1.0f) : source->GetTransform().Forward();
    const glm::vec3 direction = engine::AngleAxis(spawnAngle, glm::vec3(0.0f, 1.0f, 0.0f)) * forward;
    engine::Random& random = GetWorld().GetRandom();
    // Objects without a rigid body are still shown, but get no impulse and draw no impulse values
    // from the generator.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        const float sideways = random.Range(horizontalVelocityMinMax.x, horizontalVelocityMinMax.y);
        const float upward = random.Range(verticalVelocityMinMax.x, verticalVelocityMinMax.y);
        body->AddForce(direction * sideways, engine::ForceMode::Impulse);
        body->AddForce(glm::vec3(0.0f, upward, 0.0f), engine::ForceMode::Impulse);
    }
    // Sets the direction of the next throw, so the first one goes straight along forward at angle
    // 0 even when randomAngle is on.
    spawnAngle = randomAngle ? static_cast<float>(random.Range(0, 360)) : spawnAngle + angleInterval;
}

}  // namespace game
