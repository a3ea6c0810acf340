#pragma once
// A world with input and user interface systems on a 1280 x 720 screen, and builders for the
// usual pieces of a menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/input/InputTestWorld.h"

namespace engine::testing {

class UiTestWorld {
  public:
    explicit UiTestWorld(InputSettings settings = {}) {
        RegisterUiTypes();
        input = world.AddSystem<InputSystem>(world, settings);
        ui = world.AddSystem<UiSystem>(world,
                                       UiSettings{std::string(TAVO_SOURCE_DIR) + "/content", {1280, 720}});
        Object* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }

    // A rect of `size` whose centre sits `center` canvas units from the parent's bottom-left.
    RectTransform* Rect(const std::string& name, glm::vec2 center, glm::vec2 size, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent ? parent : &canvas->GetObject());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorPoint(glm::vec2(0.0f));
        rect->pivot = glm::vec2(0.5f);
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return rect;
    }

    Button* MakeButton(const std::string& name, glm::vec2 center, glm::vec2 size = {200, 80},
                       Object* parent = nullptr) {
        RectTransform* rect = Rect(name, center, size, parent);
        rect->GetObject().AddComponent<Image>();
        return rect->GetObject().AddComponent<Button>();
    }

    // Normalised window coordinates of a canvas point (the canvas is screen-sized here).
    static glm::vec2 Window(glm::vec2 canvasPoint) {
        return {canvasPoint.x / 1280.0f, 1.0f - canvasPoint.y / 720.0f};
    }

    void Tap(glm::vec2 canvasPoint, SDL_FingerID finger = 1) {
        glm::vec2 w = Window(canvasPoint);
        InputTestWorld::Finger(SDL_FINGERDOWN, finger, w.x, w.y);
        InputTestWorld::Finger(SDL_FINGERUP, finger, w.x, w.y);
        Step();
    }

    // Presses a key for one frame and lets it go in the next.
    void PressKey(SDL_Scancode key) {
        InputTestWorld::Key(key, true);
        Step();
        InputTestWorld::Key(key, false);
        Step();
    }

    World world;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace engine::testing
