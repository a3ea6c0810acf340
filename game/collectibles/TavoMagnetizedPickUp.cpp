/*
 * Latches on when a magnet volume enters the trigger and then closes a growing share of the gap to
 * the heroine each frame; magnetized is not cleared here, so the chase goes on after the magnet is
 * gone.
 */
#include "game/collectibles/TavoMagnetizedPickUp.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

void TavoMagnetizedPickUp::Describe(engine::TypeBuilder<TavoMagnetizedPickUp>& t) {
    t.Field("magnetized", &TavoMagnetizedPickUp::magnetized);
    t.Field("magnetInterpolation", &TavoMagnetizedPickUp::magnetInterpolation);
}

void TavoMagnetizedPickUp::OnCreate() {
    if (engine::Object* container = GetWorld().Find("PlayerContainer"))
        player_ = container->FindChild("Player");
}

void TavoMagnetizedPickUp::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("MagnetTrigger")) magnetized = true;
}

void TavoMagnetizedPickUp::OnUpdate() {
    if (!magnetized) return;
    engine::Object* player = player_.Get();
    if (!player) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    // Clamped, so a pull that has grown past one closes the gap instead of overshooting her.
    const float pull = std::clamp(magnetInterpolation * dt, 0.0f, 1.0f);
    engine::Transform& t = GetTransform();
    // At a rate of 5 and a frame of 0.02 s the pull is 0.1, so a gap of 10 units shrinks to 9.
    t.SetPosition(glm::mix(t.Position(), player->GetTransform().Position(), pull));
    magnetInterpolation += kPullGrowth * dt;
}

}  // namespace game
