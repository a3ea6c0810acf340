#pragma once
// The gameplay camera: moves the rig "Player_Camera" after its target every physics step. The
// horizontal chase is damped; the height follows the ground the heroine last stood on, so jumps do
// not bob the view; the yaw comes from the camera zones, the view tilts down the longer she falls,
// and the global shake amplitude shakes the rig.
//
// The rig is three transforms: the root (this component; follows and yaws), `pitchDummy` under it
// (pitches) and `theCamera` under that (placed behind the pivot).
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace engine {
class CharacterCapsule;
}  // namespace engine

namespace game {

class TavoWorldInteraction;

class TavoFollowCamTarget : public engine::Component {
    ENGINE_COMPONENT(TavoFollowCamTarget, engine::Component)
  public:
    engine::Ref<engine::Object> target;      ///< what the rig follows, normally the heroine
    engine::Ref<engine::Object> theCamera;   ///< the rendering camera, a child of pitchDummy
    engine::Ref<engine::Object> pitchDummy;  ///< the pitch pivot, a child of the rig root
    float positionDamping = 20;              ///< horizontal follow rate, per second
    float heightDampingFactor = 0.1f;        ///< scales the vertical follow rate
    float orbitAngle = 0;                    ///< yaw of the rig, degrees
    float pitchAngle = 45;                   ///< base downward tilt, degrees
    float truckingDistance = 10;             ///< camera distance behind the pivot
    float xOffset = 0;                       ///< sideways offset of the camera
    float yOffset = 0;                       ///< height offset of the camera, on top of 1.5
    float adjustmentDuration = 0.2f;         ///< seconds; time scale of every blend; 0 snaps
    bool instantTransition = false;          ///< snap everything on the next step, then clear
    bool limitX = false;                     ///< freeze the follow on world x for one step
    bool limitY = false;
    bool limitZ = false;
    engine::Curve fallTiltCurve;  ///< extra pitch (degrees) by fall time (seconds)

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    bool IsGrounded();
    void TargetDelta();
    void CameraShake();
    float CameraFallTilt();
    void SetCameraLimits(bool x, bool y, bool z);

    float FloorHeight() const { return floorHeight_; }
    float OffsetVerticalPosition() const { return offsetVerticalPosition_; }

    static void Describe(engine::TypeBuilder<TavoFollowCamTarget>& t);

  private:
    // What the heroine's world interaction says; missing, she is neither falling nor dead.
    float FallTime() const;
    bool PlayerHasDied() const;
    // Blend factor dt / adjustmentDuration, where a zero duration snaps.
    float BlendFactor(float dt) const;

    engine::Ref<engine::CharacterCapsule> thePlayerController_;
    engine::Ref<TavoWorldInteraction> worldInteraction_;
    std::string previousTarget_ = "Player";
    // The chase rate a target change ramps back to: the rig's own, whatever a scene or a camera
    // zone has set positionDamping to.
    static constexpr float positionDampingMax_ = 20;
    float offsetVerticalPosition_ = 0;
    float floorHeight_ = 0;
    float verticalMaxOffset_ = 3;
    float previousFrameY_ = 0;
    float targetYDelta_ = 0;
    float shakeDecay_ = 0.9f;
    int shakeDirection_ = 1;
};

}  // namespace game
