#pragma once
// A metal floor button the heroine presses by landing on it ("OpenGiftBox", sent by her world
// interaction to objects tagged "GiftBox"). Pressed, it sinks 0.7 units, switches its collider off
// and sends `activationMessage` to its targets; with `autoReset` it pops up again `resetTime`
// seconds later. "OnActivate" pops it up, "OnDeactivate" sinks it without sending; neither looks
// at the id. The button always moves between its rest height and 0.7 below it, however the
// presses, pops and messages interleave.
#include <glm/glm.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/triggers/TavoGenericTrigger.h"

namespace game {

class TavoSwitchMetal : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoSwitchMetal, TavoGenericTrigger)
  public:
    static constexpr float kSinkDepth = 0.7f;  ///< world units the button goes down

    /// Up and waiting for a press; false in the scene starts it sunk.
    bool isReady = true;
    /// Pop up again by itself after a press.
    bool autoReset = true;
    /// Seconds of game time from a press to the pop-up.
    float resetTime = 5.0f;
    /// Played as it sinks and as it pops up; optional.
    engine::Ref<engine::AudioSource> sinkSound;
    engine::Ref<engine::AudioSource> popSound;
    /// Sent to the targets on a press; empty sends nothing.
    std::string activationMessage = "OnActivate";
    /// Sent to the targets on a pop-up; empty, the default, sends nothing.
    std::string popUpMessage;

    void OnCreate() override;
    void OpenGiftBox();
    /// Pops the button up; nothing when it is already up.
    void ResetTrigger();
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    bool IsReady() const { return isReady; }

    static void Describe(engine::TypeBuilder<TavoSwitchMetal>& t);

  private:
    void Sink(bool withSound);
    void PlaceButton(bool sunk);

    engine::Ref<engine::Object> buttonTransform;  // the child "Button_Mesh"
    engine::Ref<engine::Collider> thisCollider;
    glm::vec3 buttonRest_{0.0f};  // the button's local position when up
};

}  // namespace game
