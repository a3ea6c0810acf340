#pragma once
// The bridge between the input handler and the input library, beside TavoInputHandler on
// "PadlinkInputRelay".
//
// It answers the handler's "SendInputMove" and "SendButtonInputs" by reading the game's action
// set and writing the values back into the handler. It also keeps the services layer told which
// device the player is using (class and name, kept across scenes on OrbelServicesideRelay), hides
// the on-screen touch controls of "Padlink" while a physical device is in use, and applies the
// player's touch-stick options ("SendAnchorJoystick", "SendStaticJoystick",
// "SendVisibleJoystick") to the stick on "Padlink" / "TouchStickControl".
//
// A scene starts with the device the previous scene recorded (or, in the very first scene, the one
// the library holds on the relay's first frame). Device changes are reported only once the player
// has pressed something or moved the stick in this scene: until then nothing the player did here
// tells us which device they hold.
//
// Without "Padlink" the relay works without touch controls; without the services object it reports
// devices to nobody.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/input/TavoDorlaboxPadlinkBindings.h"
#include "game/input/TavoInputHandler.h"
#include "game/services/InputDeviceInfo.h"

namespace engine {
class TouchManager;
class TouchStick;
}  // namespace engine

namespace game {

class TavoPadlinkRelay : public engine::Component {
    ENGINE_COMPONENT(TavoPadlinkRelay, engine::Component)
  public:
    /// The handler on the same object, fetched at creation.
    engine::Ref<TavoInputHandler> inputHandler;
    /// The device in use when the relay started.
    InputDeviceInfo activeInputDevice;
    /// The touch manager on "Padlink", found on the first frame.
    engine::Ref<engine::TouchManager> touchManager;
    /// The on-screen stick on "Padlink" / "TouchStickControl", found when first needed.
    engine::Ref<engine::TouchStick> touchStickControl;
    /// Content paths of the stick's ring and knob images, shown while the stick is set visible.
    std::string ringSprite;
    std::string knobSprite;

    /// The move vector last read.
    glm::vec2 move{0.0f};
    /// The player has given input in this scene; from then on device changes are reported.
    bool validated = false;
    /// The button record last sent to the handler (layout in TavoInputHandler::ButtonInputs).
    TavoInputHandler::ButtonInputs buttonInputs{};
    /// The game's action set, made at creation.
    TavoDorlaboxPadlinkBindings dorlaInputBindings;

    // Messages from the handler: read the library and answer through SetMove / SetButtonInputs.
    void SendInputMove();
    void SendButtonInputs();
    // The player's stick options: anchored stops the ring from following the finger, static keeps
    // it where it rests instead of jumping to the first touch, invisible clears its images (it
    // still works).
    void SendAnchorJoystick(bool anchored);
    void SendStaticJoystick(bool isStatic);
    void SendVisibleJoystick(bool visible);

    // Tells the services layer about the library's active device when it differs from the recorded
    // one, and hides the touch controls until the next touch when it is not the touch screen.
    void ValidateControllerClass();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoPadlinkRelay>& t);

  private:
    InputDeviceInfo LibraryActiveDevice() const;
    engine::TouchStick* FindTouchStickControl();
};

}  // namespace game
