#pragma once
// A pad that throws the heroine up along its own up direction: at once when she steps on it
// (`jumpPad`), bouncing higher the faster she lands (`bouncePad`), when she presses jump on it
// (`jumpActivated`), or only when its spring lets go (`springPad`, see TavoSpringPad). The pad's
// squash clip and launch effect play with every launch.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

enum class padTypeEnum { jumpPad = 0, bouncePad = 1, jumpActivated = 2, springPad = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::padTypeEnum> {
    static constexpr std::pair<const char*, game::padTypeEnum> values[] = {
        {"jumpPad", game::padTypeEnum::jumpPad},
        {"bouncePad", game::padTypeEnum::bouncePad},
        {"jumpActivated", game::padTypeEnum::jumpActivated},
        {"springPad", game::padTypeEnum::springPad},
    };
};

namespace game {

class TavoInputHandler;

class TavoJumpPad : public engine::Component {
    ENGINE_COMPONENT(TavoJumpPad, engine::Component)
  public:
    /// Launch speed along the pad's up (units/s); 50 clears about 8 units of height with the
    /// heroine's default gravity scaling.
    float jumpForce = 50.0f;
    /// Cap of a bounce pad's launch speed: landing faster adds to jumpForce up to this.
    float maxBounceForce = 50.0f;
    padTypeEnum padType = padTypeEnum::jumpPad;
    /// Clip of the pad's LegacyAnimation played (from the start) at each launch; empty for none.
    std::string jumpAnimation;
    /// Named effect played at the pad with its rotation at each launch; empty for none.
    std::string jumpEffect;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

    /// Launches her if she is inside, and plays the pad's clip and effect either way.
    void ActivateJump();
    /// The launch speed for a capsule moving vertically at vy.
    float LaunchSpeed(float vy) const;
    bool InTrigger() const { return inTrigger; }

    static void Describe(engine::TypeBuilder<TavoJumpPad>& t);

  private:
    bool inTrigger = false;
    engine::Ref<TavoInputHandler> input_;  // found on first use
};

}  // namespace game
