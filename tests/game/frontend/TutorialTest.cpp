// The first stage of a new game lays the tutorial of the player's device over it, once, and slides
// it away only after the player has both moved and jumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/TavoTutorialSceneLoader.h"
#include "game/input/ControlsDetector.h"
#include "game/input/TavoTutorialSequenceHandler.h"
#include "tests/game/frontend/FrontEndRun.h"
#include "tests/support/HeadlessStage.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
using Loader = TavoTutorialSceneLoader;

TEST(TutorialVariant, FollowsTheDeviceAndThePlatform) {
    struct Case {
        int controllerClass;
        bool tv, desktop;
        int variant;
    };
    const Case cases[] = {
        {3, false, false, Loader::kController}, {0, false, false, Loader::kPhone},
        {4, false, false, Loader::kPhone},      {1, false, true, Loader::kDesktop},
        {3, false, true, Loader::kController},  {4, true, false, Loader::kTV},
        {3, true, false, Loader::kController},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loader::ChooseVariant(c.controllerClass, c.tv, c.desktop), c.variant)
            << c.controllerClass << " tv " << c.tv << " desktop " << c.desktop;
}

class Tutorial : public FrontEndRun {
  protected:
    // Plays level1-1 as a new game with the stick held at `stick` and Jump pressed once at 1.5 s.
    Json NewGame(float stick, float seconds) {
        const std::string script = ScratchFile("tutorial.jsonl");
        std::ofstream out(script);
        out << R"({"t": 0, "device": "keyboard", "move": [0, 0], "held": []})"
            << "\n";
        out << R"({"t": 1.0, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": []})"
            << "\n";
        out << R"({"t": 1.5, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": ["Jump"]})"
            << "\n";
        out << R"({"t": 1.6, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": []})"
            << "\n";
        out.close();
        TavoGlobalVariables::showTutorial = true;
        return PlayScript("level1-1", seconds, script);
    }
    static bool TutorialShown(const Json& dump) {
        for (const auto& o : dump["objects"])
            if (o["path"] == "TutorialCanvas") return o["active"].get<bool>();
        return false;
    }
};

TEST_F(Tutorial, AFullStickAndAJumpDismissItAfterTheWaitAndTheSlide) {
    Json early = NewGame(0.3f, 5.0f);
    EXPECT_TRUE(TutorialShown(early)) << "still waiting out the five seconds";
    EXPECT_FALSE(TavoGlobalVariables::showTutorial) << "shown once per new game";
    Json late = NewGame(0.3f, 10.0f);
    EXPECT_FALSE(TutorialShown(late));
}

TEST_F(Tutorial, TheGraphicsSlideDownWhileTheDemonstrationPlaysOn) {
    // Both inputs by about 1 s of game time (after the frozen reveal): the slide runs from 6 s to 8 s.
    NewGame(0.3f, 7.5f);
    engine::Object* canvas = App().GetWorld().Find("TutorialCanvas");
    engine::Object* graphics = App().GetWorld().Find("TutorialGraphics");
    ASSERT_TRUE(canvas && graphics);
    EXPECT_TRUE(canvas->ActiveSelf());
    const float y = graphics->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    // The strip rests 14 units up; the stage's loader slides it 420 down.
    EXPECT_LT(y, 14.0f - 60.0f) << "the slide has begun and the demonstration's animators leave it be";
    EXPECT_GT(y, 14.0f - 400.0f) << "but not yet ended";
}

TEST_F(Tutorial, AFaintStickWithAJumpKeepsIt) {
    Json dump = NewGame(0.2f, 10.0f);
    EXPECT_TRUE(TutorialShown(dump));
}

TEST_F(Tutorial, AStageEnteredAgainShowsNoTutorial) {
    Json dump = PlayScript("level1-1", 1.0f, "");
    EXPECT_FALSE(TutorialShown(dump));
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"level1-1"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class Story : public FrontEndRun {};

TEST_F(Story, TheStickPansThePictureAndSubmitLeavesForTheLevelSelect) {
    Json dump =
        Play("levelStory_Intro", 3.0f, {{1.0f, {"Move Right"}}, {1.1f, {"Move Right"}}, {2.0f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"levelStory_Intro", "LevelSelect"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The tutorial scenes on their own, as the stage lays them over itself.
class TutorialScene : public ::testing::Test {
  protected:
    void TearDown() override { TavoGlobalVariables::ResetToInitialValues(); }
    // Loads `scene` with `deviceClass` already the active device, as when a stage lays it over itself.
    static std::unique_ptr<tavo::test::HeadlessStage> Open(const std::string& scene, int deviceClass) {
        auto stage = std::make_unique<tavo::test::HeadlessStage>(
            tavo::test::StageOptions{.scene = scene, .loadScene = false});
        TavoGlobalVariables::controllerClass = deviceClass;
        if (stage->Ready()) {
            EXPECT_TRUE(stage->World().LoadSceneNow(scene));
        }
        return stage;
    }
    static engine::Object* Child(engine::World& world, const std::string& path) {
        engine::Object* graphics = world.Find("TutorialGraphics");
        return graphics ? graphics->FindChild(path) : nullptr;
    }
    static std::map<std::string, bool> OverlaysShown(engine::World& world) {
        std::map<std::string, bool> shown;
        for (const char* name :
             {"TouchControls", "GamePadControls", "SiriRemoteControls", "KeyboardControls"})
            if (engine::Object* o = Child(world, name)) shown[name] = o->ActiveSelf();
        return shown;
    }
};

TEST_F(TutorialScene, EachShowsItsOwnDevicesHintsAndIsWiredToItsAnimator) {
    struct Case {
        const char* scene;
        int deviceClass;
        const char* overlay;
    };
    // The remote's hints show on a TV box although the detector only switches them on for Apple TV:
    // its scene loads with them showing, and a remote changes nothing. A TV box has no touch
    // overlay, so a device of no particular class (0) leaves them too.
    const Case cases[] = {{"Tutorial_Phone", 0, "TouchControls"},
                          {"Tutorial_Desktop", 1, "KeyboardControls"},
                          {"Tutorial_Controller", 3, "GamePadControls"},
                          {"Tutorial_TV", 4, "SiriRemoteControls"},
                          {"Tutorial_TV", 0, "SiriRemoteControls"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " class " + std::to_string(c.deviceClass));
        auto stage = Open(c.scene, c.deviceClass);
        ASSERT_TRUE(stage->Ready()) << stage->Error();
        stage->Frames(3);
        engine::World& world = stage->World();
        engine::Object* canvas = world.Find("TutorialCanvas");
        engine::Object* graphics = world.Find("TutorialGraphics");
        ASSERT_TRUE(canvas && graphics);
        EXPECT_EQ(graphics->Parent(), canvas);
        ASSERT_NE(graphics->GetComponent<ControlsDetector>(), nullptr);
        std::map<std::string, bool> expected = {
            {"GamePadControls", false}, {"SiriRemoteControls", false}, {"KeyboardControls", false}};
        if (std::string(c.scene) != "Tutorial_TV") expected["TouchControls"] = false;
        expected[c.overlay] = true;
        EXPECT_EQ(OverlaysShown(world), expected);
        auto* handler = canvas->GetComponent<TavoTutorialSequenceHandler>();
        ASSERT_NE(handler, nullptr);
        engine::Animator* animator = handler->tutorialGraphicsAnimator.Get();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(&animator->GetObject(), graphics);
        for (const char* parameter : {"moveX", "moveY", "jump"})
            EXPECT_TRUE(animator->HasParameter(parameter));
    }
}

TEST_F(TutorialScene, AChangeFromTouchToAControllerSwapsTheHintsInThatFrame) {
    auto stage = Open("Tutorial_Phone", 0);
    ASSERT_TRUE(stage->Ready()) << stage->Error();
    stage->Frames(2);
    engine::Object* touch = Child(stage->World(), "TouchControls");
    engine::Object* pad = Child(stage->World(), "GamePadControls");
    ASSERT_TRUE(touch && pad);
    EXPECT_TRUE(touch->ActiveSelf());
    TavoGlobalVariables::controllerClass = 3;
    stage->Frame();
    EXPECT_FALSE(touch->ActiveSelf());
    EXPECT_TRUE(pad->ActiveSelf());
    // The controller's stick, hidden until now, is demonstrated too: pushed right by 1.3 s.
    stage->Run(1.3);
    engine::Object* cap = pad->FindChild("MoveGlyph/Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_NEAR(cap->GetComponent<engine::RectTransform>()->anchoredPosition.x, 15.0f, 1.0f);
}

// Seconds into the demonstration: rest, the stick right from 0.8 s to 2.6 s with a hop at 1.5 s, rest,
// the stick left from 3.4 s to 5.2 s with a hop at 4.2 s, over and over every 6 s.
TEST_F(TutorialScene, TheDemonstrationPushesTheStickAndPressesTheButtonWhileTheStageIsFrozen) {
    tavo::test::HeadlessStage stage({.scene = "Tutorial_Phone"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    // A stage's reveal keeps its time still while the tutorial first shows.
    stage.World().GetTime().SetTimeScale(0.0f);
    engine::Object* graphics = stage.World().Find("TutorialGraphics");
    ASSERT_NE(graphics, nullptr);
    auto* animator = graphics->GetComponent<engine::Animator>();
    auto rectOf = [&](const char* path) {
        engine::Object* o = graphics->FindChild(path);
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::RectTransform* knob = rectOf("TouchControls/MoveGlyph/Knob");
    engine::RectTransform* button = rectOf("TouchControls/JumpGlyph/Button");
    engine::RectTransform* hop = rectOf("Figure/Hop");
    engine::Object* canvas = stage.World().Find("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* handler = canvas->GetComponent<TavoTutorialSequenceHandler>();
    ASSERT_TRUE(animator && knob && button && hop && handler);
    struct Moment {
        float t;
        const char* state;
        float knobX, buttonScale;
        bool aloft;
    };
    const Moment moments[] = {
        {0.4f, "Centre", 0.0f, 1.0f, false},     {1.3f, "Right", 20.0f, 1.0f, false},
        {1.7f, "Right", 20.0f, 0.86f, true},     {3.1f, "Centre", 0.0f, 1.0f, false},
        {4.4f, "Left", -20.0f, 0.86f, true},     {5.0f, "Left", -20.0f, 1.0f, false},
        {5.8f, "CentreLeft", 0.0f, 1.0f, false}, {7.7f, "Right", 20.0f, 0.86f, true},
    };
    float clock = 0.0f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.t);
        while (clock < m.t) stage.Frame(), clock += stage.FrameTime();
        // The scene's clip drives the handler's stick and button, which drive the graphics.
        EXPECT_NEAR(handler->movement.x, m.knobX / 20.0f, 1e-3f);
        EXPECT_EQ(handler->jump, m.buttonScale < 1.0f);
        EXPECT_EQ(animator->CurrentStateName(0), m.state);
        EXPECT_NEAR(knob->anchoredPosition.x, m.knobX, 1.0f);
        EXPECT_NEAR(button->scale.x, m.buttonScale, 0.02f);
        if (m.aloft) {
            EXPECT_GT(hop->anchoredPosition.y, 10.0f);
        } else {
            EXPECT_NEAR(hop->anchoredPosition.y, 0.0f, 0.5f);
        }
    }
}

}  // namespace
}  // namespace game::testing
