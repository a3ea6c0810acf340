#pragma once
// A world with the input system, the scene's "PadlinkInputRelay" (handler and relay), and on
// request the touch controls on "Padlink" and the persistent services object, plus ways to play
// the devices: scripted device states, or SDL events the way a real keyboard or finger sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchManager.h"
#include "engine/input/TouchStick.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/TavoInputHandler.h"
#include "game/input/TavoPadlinkRelay.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelServicesideRelay.h"

namespace game::testing {

struct StageOptions {
    bool padlink = false;
    bool services = false;
    bool consumer =
        false;  ///< a component that reads the axes and the jump every frame, as the heroine's does
};

class InputConsumer : public engine::Component {
    ENGINE_COMPONENT(InputConsumer, engine::Component)
  public:
    TavoInputHandler* handler = nullptr;
    void OnUpdate() override {
        handler->MyGetAxis("Horizontal");
        handler->MyGetAxis("Vertical");
        handler->MyGetButton("Jump");
    }
};

class InputTestStage {
  public:
    explicit InputTestStage(StageOptions options = {}) {
        TavoGlobalVariables::ResetToInitialValues();
        input = world.AddSystem<engine::InputSystem>(world);
        if (options.services) {
            engine::Object* services = world.CreateObject("OrbelServices");
            serviceRelay = services->AddComponent<OrbelServicesideRelay>();
            services->AddComponent<OrbelGamesideRelay>();
        }
        if (options.padlink) {
            engine::Object* padlink = world.CreateObject("Padlink");
            padlink->SetActive(false);
            touchManager = padlink->AddComponent<engine::TouchManager>();
            stickObject = world.CreateObject("TouchStickControl", padlink);
            stick = stickObject->AddComponent<engine::TouchStick>();
            padlink->SetActive(true);
        }
        // Built inactive and switched on whole, as a scene load does, so each finds the other.
        relayObject = world.CreateObject("PadlinkInputRelay");
        relayObject->SetActive(false);
        handler = relayObject->AddComponent<TavoInputHandler>();
        relay = relayObject->AddComponent<TavoPadlinkRelay>();
        relayObject->SetActive(true);
        if (options.consumer)
            world.CreateObject("Consumer")->AddComponent<InputConsumer>()->handler = handler;
    }
    ~InputTestStage() { TavoGlobalVariables::ResetToInitialValues(); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }

    // From the next frame on, the scripted device ("keyboard", "gamepad", "touch", "remote") holds
    // these actions and pushes its stick this far, until the next call.
    void Script(const std::string& device, glm::vec2 move, const std::vector<std::string>& held = {}) {
        std::string line = "{\"frame\": 0, \"device\": \"" + device + "\", \"move\": [" +
                           std::to_string(move.x) + ", " + std::to_string(move.y) + "], \"held\": [";
        for (size_t i = 0; i < held.size(); ++i) line += (i ? ", \"" : "\"") + held[i] + "\"";
        line += "]}";
        std::string error;
        auto script = engine::InputScript::Parse(line, error);
        ASSERT_TRUE(script) << error;
        ASSERT_TRUE(input->PlayScript(std::move(*script), error)) << error;
    }

    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // x, y in normalised window coordinates (y down).
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    engine::World world;
    engine::InputSystem* input = nullptr;
    OrbelServicesideRelay* serviceRelay = nullptr;
    engine::TouchManager* touchManager = nullptr;
    engine::Object* stickObject = nullptr;
    engine::TouchStick* stick = nullptr;
    engine::Object* relayObject = nullptr;
    TavoInputHandler* handler = nullptr;
    TavoPadlinkRelay* relay = nullptr;
};

}  // namespace game::testing
