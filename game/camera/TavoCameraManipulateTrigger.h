#pragma once
// A camera zone: while the heroine stands inside (or while its trigger id is active) the follow
// camera frames her its way: its own target, yaw (relative to the zone's own yaw), pitch, distance
// and offsets, blended over `duration` or snapped. Leaving restores the framing that was in force
// when the zone took effect (`resetToPrevious`), the level's framing at start (`resetToDefault`),
// or keeps the zone's until another zone changes it (`nothing`).
//
// The box volume is shrunk by the heroine's size, so the zone takes effect once she is wholly
// inside; with `mustBeGrounded` a jump into it changes nothing until she lands. A respawn point
// inside the zone frames the camera at once.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class CharacterCapsule;
}

namespace game {

enum class exitBehaviourEnum { nothing = 0, resetToPrevious = 1, resetToDefault = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::exitBehaviourEnum> {
    static constexpr std::pair<const char*, game::exitBehaviourEnum> values[] = {
        {"nothing", game::exitBehaviourEnum::nothing},
        {"resetToPrevious", game::exitBehaviourEnum::resetToPrevious},
        {"resetToDefault", game::exitBehaviourEnum::resetToDefault},
    };
};

namespace game {

class TavoFollowCamTarget;

/// What a camera zone writes into the follow camera and restores.
struct CameraFraming {
    engine::Ref<engine::Object> target;
    float orbitAngle = 0.0f;
    float pitchAngle = 45.0f;
    float truckingDistance = 10.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

class TavoCameraManipulateTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoCameraManipulateTrigger, engine::Component)
  public:
    /// Follow target inside the zone; the heroine when unset.
    engine::Ref<engine::Object> changeTarget;
    /// Yaw in degrees, added to the zone object's own world yaw.
    float orbitAngle = 0.0f;
    float pitchAngle = 45.0f;
    float truckingDistance = 10.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    /// Seconds of the blend into this framing (the follow camera's adjustmentDuration).
    float duration = 0.2f;
    /// Take effect only while the heroine stands on ground.
    bool mustBeGrounded = true;
    /// Snap to the framing instead of blending.
    bool instantTransition = false;
    exitBehaviourEnum exitBehaviour = exitBehaviourEnum::nothing;
    /// React to the heroine's volume; otherwise only to trigger messages.
    bool isTriggerVolume = true;
    int32_t triggerID = 0;
    /// Shrink the box volume by the heroine's size at creation.
    bool insetByPlayerSize = true;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void SetCamera();

    bool IsTriggered() const { return triggered; }

    static void Describe(engine::TypeBuilder<TavoCameraManipulateTrigger>& t);

  private:
    CameraFraming ReadFraming() const;
    void Restore(const CameraFraming& framing);

    engine::Ref<engine::CharacterCapsule> thePlayerController;
    engine::Ref<TavoFollowCamTarget> followCamTarget;
    bool triggered = false;
    bool activateTrigger = false;
    CameraFraming previous_;
};

}  // namespace game
