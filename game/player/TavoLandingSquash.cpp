/*
 * Watches the motor for the frame where air turns to ground, sizes a squash from the last airborne
 * fall speed, then plays it out on a timer by scaling the figure. Without both motor and figure
 * from OnFirstFrame, OnUpdate does nothing.
 */
#include "game/player/TavoLandingSquash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/CharacterMotor.h"

namespace game {

void TavoLandingSquash::Describe(engine::TypeBuilder<TavoLandingSquash>& t) {
    t.Field("squash", &TavoLandingSquash::squash);
    t.Field("duration", &TavoLandingSquash::duration);
    t.Field("minFallSpeed", &TavoLandingSquash::minFallSpeed);
    t.Field("fullFallSpeed", &TavoLandingSquash::fullFallSpeed);
}

void TavoLandingSquash::OnFirstFrame() {
    motor_ = GetObject().GetComponent<CharacterMotor>();
    figure_ = GetObject().FindChild("Leaner");
    // Starting on the ground must not count as a landing.
    if (motor_) wasGrounded_ = motor_->IsGrounded();
}

void TavoLandingSquash::OnUpdate() {
    CharacterMotor* motor = motor_.Get();
    if (!motor || !figure_) return;
    const bool grounded = motor->IsGrounded();
    if (!grounded) lastAirSpeedY_ = motor->movement.velocity.y;
    if (grounded && !wasGrounded_ && -lastAirSpeedY_ >= minFallSpeed && duration > 0.0f) {
        const float span = std::max(fullFallSpeed - minFallSpeed, 1e-3f);
        // At the defaults a fall at 18 gives (18 - 6) / 24 = 0.5 of squash, so 0.11. The 0.35
        // floor keeps a landing just over the threshold visible.
        strength_ = squash * std::clamp((-lastAirSpeedY_ - minFallSpeed) / span, 0.35f, 1.0f);
        timer_ = duration;
    }
    wasGrounded_ = grounded;
    if (timer_ <= 0.0f) return;
    timer_ = std::max(0.0f, timer_ - GetWorld().GetTime().DeltaTime());
    // Down fast, back up with a little overshoot, then exactly still.
    const float t = 1.0f - timer_ / duration;
    // Halfway through, shape is 0.825, close to the deepest point. At timer 0 it is exactly 0, so
    // the scale ends at 1.
    const float shape =
        timer_ > 0.0f ? std::sin(t * 3.14159265f) * (1.0f - 0.35f * t) - 0.12f * std::sin(t * 6.2831853f) * t
                      : 0.0f;
    Apply(strength_ * shape);
}

void TavoLandingSquash::OnDisable() {
    timer_ = 0.0f;
    // A squash cut short here would otherwise leave the figure deformed.
    Apply(0.0f);
}

void TavoLandingSquash::Apply(float amount) {
    if (engine::Object* figure = figure_.Get())
        figure->GetTransform().SetLocalScale(
            glm::vec3(1.0f + amount * 0.5f, 1.0f - amount, 1.0f + amount * 0.5f));
}

}  // namespace game
