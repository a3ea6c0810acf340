/*
 * Plays the demo menu from its content file the way a user would, by keyboard script, game
 * controller and mouse acting as a finger. MenuDemo builds a world with input, user interface and
 * content systems and loads the scene; the tests then feed input, step whole frames and read back
 * the selection, the status text and component values. Input takes effect only when a frame runs,
 * so the number of steps between checks matters. Another test validates the content file without
 * building a world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/input/RegisterInputTypes.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace engine {
namespace {

using testing::InputTestWorld;
using testing::VirtualController;

// The demo menu loaded from its content file, in a world with input and user interface.
struct MenuDemo {
    // The order matters: types are registered before the scene that names them is loaded, and the
    // content library becomes the scene source before LoadSceneNow. The result is kept in a field
    // because a constructor cannot use ASSERT_TRUE; tests assert it before touching the scene.
    explicit MenuDemo(InputSettings settings = {}) {
        RegisterUiTypes();
        RegisterInputTypes();
        input = world.AddSystem<InputSystem>(world, settings);
        ui = world.AddSystem<UiSystem>(world, UiSettings{root, {1280, 720}});
        content = world.AddSystem<ContentLibrary>(root);
        world.SetSceneSource(content);
        loaded = world.LoadSceneNow("MenuDemo");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    std::string Status() { return world.Find("MenuCanvas/Status")->GetComponent<Text>()->text; }
    std::string Selected() { return std::string(EventSystem::Current(world)->SelectedName()); }
    template <typename T>
    T* Get(const char* path) {
        // Looks through inactive objects too, so a hidden one can still be inspected. A wrong path
        // gives null, which the callers dereference without a check.
        Object* o = world.FindIncludingInactive(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::string root = std::string(TAVO_SOURCE_DIR) + "/content";
    World world;
    InputSystem* input;
    UiSystem* ui;
    ContentLibrary* content;
    bool loaded;
};

TEST(MenuDemo, ContentFileLoadsWithoutErrors) {
    // No MenuDemo is built here, so the types have to be registered by the test itself.
    RegisterUiTypes();
    RegisterInputTypes();
    std::string root = std::string(TAVO_SOURCE_DIR) + "/content";
    auto errors = ContentLibrary::ValidateFile(root, root + "/scenes/MenuDemo.json");
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST(MenuDemo, RecordedKeyboardInputWorksItHeadless) {
    MenuDemo demo;
    ASSERT_TRUE(demo.loaded);
    std::string error;
    // An entry without "held" releases everything. Those gaps make the repeated Move Down and Move
    // Right entries count as separate presses.
    auto script = InputScript::Parse(R"({"frame": 0, "device": "keyboard"}
{"frame": 2, "held": ["Move Right"]}
{"frame": 3}
{"frame": 4, "held": ["Submit"]}
{"frame": 5}
{"frame": 6, "held": ["Move Down"]}
{"frame": 7}
{"frame": 8, "held": ["Move Down"]}
{"frame": 9}
{"frame": 10, "held": ["Move Right"]}
{"frame": 11}
{"frame": 12, "held": ["Move Right"]}
{"frame": 13}
{"frame": 14, "held": ["Move Down"]}
{"frame": 15}
{"frame": 16, "held": ["Submit"]}
{"frame": 17}
{"frame": 18, "held": ["Cancel", "Menu"]}
{"frame": 19})",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(demo.input->PlayScript(*script, error)) << error;
    // Script frames count from 0. These two steps run frames 0 and 1, before any key; the next
    // three run frames 2 to 4, which hold Move Right and then Submit.
    demo.Step(2);
    EXPECT_EQ(demo.Selected(), "Button1");
    demo.Step(3);
    EXPECT_EQ(demo.Selected(), "Button2");
    EXPECT_EQ(demo.Status(), "Button 2 pressed");
    demo.Step(4);
    EXPECT_EQ(demo.Selected(), "VolumeSlider");
    // Frames 9 to 12 hold Move Right twice. On the slider that changes the value and leaves the
    // selection alone, and the dial's fill follows it.
    demo.Step(4);
    EXPECT_NEAR(demo.Get<Slider>("MenuCanvas/VolumeSlider")->value, 0.7f, 1e-5f);
    EXPECT_NEAR(demo.Get<Image>("MenuCanvas/Dial")->fillAmount, 0.7f, 1e-5f);
    // Frames 13 to 16 move down to the toggle and submit it, which switches the dial's image off.
    demo.Step(4);
    EXPECT_EQ(demo.Selected(), "ShowDial");
    EXPECT_FALSE(demo.Get<Toggle>("MenuCanvas/ShowDial")->isOn);
    EXPECT_FALSE(demo.Get<Image>("MenuCanvas/Dial")->Enabled());
    demo.Step(2);
    EXPECT_EQ(demo.Status(), "Cancel pressed");
}

TEST(MenuDemo, ControllerReachesTheLanguageListAndItScrolls) {
    MenuDemo demo;
    ASSERT_TRUE(demo.loaded);
    VirtualController pad;
    demo.Step();
    // Holds the button for one frame and releases it for one, so calls in a row are read as
    // separate presses.
    auto press = [&](SDL_GameControllerButton b) {
        InputTestWorld::PadButton(pad.InstanceId(), b, true);
        demo.Step();
        InputTestWorld::PadButton(pad.InstanceId(), b, false);
        demo.Step();
    };
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // A prefix test: rfind from position 0 gives 0 only if the name starts with "Language",
    // whichever row the pad lands on.
    EXPECT_EQ(demo.Selected().rfind("Language", 0), 0u) << demo.Selected();
    auto* list = demo.Get<ScrollView>("MenuCanvas/Languages");
    for (int i = 0; i < 8; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(demo.Selected(), "Language7");
    // Brings the rects up to date with the scrolling before they are compared.
    demo.ui->Layout();
    const UiRect& view = list->Rect()->Rect();
    const UiRect& item = demo.Get<RectTransform>("MenuCanvas/Languages/Content/Language7")->Rect();
    EXPECT_LT(list->NormalizedPosition().y, 0.1f);  // scrolled near the end to show it
    EXPECT_GE(item.min.y, view.min.y - 1e-3f);
    EXPECT_LE(item.max.y, view.max.y + 1e-3f);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(demo.Status(), "Language: Deutsch");
    // Six rows up from Language7 is Language1.
    for (int i = 0; i < 6; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(demo.Status(), "Language: 中文");
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(demo.Status(), "Cancel pressed");
}

TEST(MenuDemo, MouseStandingInForAFingerClicksButtonsAndDragsTheSlider) {
    InputSettings settings;
    // Has to be set before MenuDemo is built, as the constructor hands the settings to the input
    // system.
    settings.mouseAsTouch = MouseAsTouch::Always;
    MenuDemo demo(settings);
    ASSERT_TRUE(demo.loaded);
    demo.Step();
    // Button 4 is at (170, 440) on the 1280 x 720 canvas, y up; the mouse counts y down.
    InputTestWorld::MouseButton(true, 170, 720 - 440);
    demo.Step();
    InputTestWorld::MouseButton(false, 170, 720 - 440);
    demo.Step();
    EXPECT_EQ(demo.Status(), "Button 4 pressed");
    EXPECT_EQ(demo.input->ActiveDevice().deviceClass, kTouchClass);

    // The press starts the drag at x = 450, and the move to x = 750 comes in a later frame while
    // the button is still down. The value must stop at exactly 1, so it is compared without a
    // tolerance.
    InputTestWorld::MouseButton(true, 450, 720 - 330);
    demo.Step();
    InputTestWorld::MouseMove(450 + 300, 720 - 330);  // dragged past the right end
    demo.Step();
    InputTestWorld::MouseButton(false, 450 + 300, 720 - 330);
    demo.Step();
    EXPECT_EQ(demo.Get<Slider>("MenuCanvas/VolumeSlider")->value, 1.0f);
    EXPECT_NEAR(demo.Get<Image>("MenuCanvas/Dial")->fillAmount, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
