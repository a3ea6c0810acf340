#include <gtest/gtest.h>

#include "engine/input/TouchButton.h"
#include "engine/input/TouchManager.h"
#include "engine/input/TouchStick.h"
#include "tests/engine/input/InputTestWorld.h"

namespace engine {
namespace {

using testing::InputTestWorld;

// Without a window the input system takes the screen to be 1280 x 720 pixels.
constexpr float kShortSide = 720.0f;
constexpr float kAspect = 1280.0f / 720.0f;

// Window coordinates (y down) of a point given in control coordinates (y up).
glm::vec2 Window(glm::vec2 control) {
    return {control.x, 1.0f - control.y};
}

struct StickWorld : InputTestWorld {
    StickWorld(bool snap, bool dragAlong) {
        Object* padlink = world.CreateObject("Padlink");
        padlink->AddComponent<TouchManager>()->startHidden = false;
        stick = world.CreateObject("TouchStickControl", padlink)->AddComponent<TouchStick>();
        stick->snapToFirstTouch = snap;
        stick->dragAlong = dragAlong;
    }
    // One radius of the ring, as a normalised horizontal distance.
    float RadiusX() const { return stick->radius * kShortSide / 1280.0f; }
    TouchStick* stick;
};

TEST(TouchStick, SnapStaticAnchoredAndDragAlong) {
    struct Case {
        bool snap;
        bool dragAlong;
    };
    const glm::vec2 landing{0.3f, 0.45f};  // inside the stick's zone, well away from its rest position
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "snap " << c.snap << " dragAlong " << c.dragAlong);
        StickWorld t(c.snap, c.dragAlong);
        glm::vec2 rest = t.stick->restPosition;
        glm::vec2 start = c.snap ? landing : rest;
        if (!c.snap) {
            // A static stick ignores a finger that lands away from it.
            InputTestWorld::Finger(SDL_FINGERDOWN, 1, Window(landing).x, Window(landing).y);
            t.Step();
            EXPECT_FALSE(t.stick->IsBusy());
            InputTestWorld::Finger(SDL_FINGERUP, 1, Window(landing).x, Window(landing).y);
            t.Step();
        }
        InputTestWorld::Finger(SDL_FINGERDOWN, 2, Window(start).x, Window(start).y);
        t.Step();
        ASSERT_TRUE(t.stick->IsBusy());
        EXPECT_NEAR(t.stick->RingCenter().x, start.x, 1e-4f);
        EXPECT_NEAR(t.stick->RingCenter().y, start.y, 1e-4f);
        EXPECT_EQ(t.input->ActiveDevice().deviceClass, kTouchClass);

        // Half a radius to the right: half a push, the ring stays either way.
        glm::vec2 half = start + glm::vec2(0.5f * t.RadiusX(), 0.0f);
        InputTestWorld::Finger(SDL_FINGERMOTION, 2, Window(half).x, Window(half).y);
        t.Step();
        EXPECT_NEAR(t.stick->Value().x, (0.5f - t.stick->deadZone) / (1.0f - t.stick->deadZone), 1e-3f);
        EXPECT_NEAR(t.input->Move().x, t.stick->Value().x, 1e-5f);

        // Three radii to the right: a full push; an anchored ring stays, a dragged one follows.
        glm::vec2 far = start + glm::vec2(3.0f * t.RadiusX(), 0.0f);
        InputTestWorld::Finger(SDL_FINGERMOTION, 2, Window(far).x, Window(far).y);
        t.Step();
        EXPECT_NEAR(t.stick->Value().x, 1.0f, 1e-4f);
        EXPECT_NEAR(t.input->Move().x, 1.0f, 1e-4f);
        EXPECT_TRUE(t.input->IsHeld("Move Right"));
        float expectedRing = c.dragAlong ? start.x + 2.0f * t.RadiusX() : start.x;
        EXPECT_NEAR(t.stick->RingCenter().x, expectedRing, 1e-4f);
        EXPECT_NEAR(t.stick->KnobCenter().x, expectedRing + t.RadiusX(), 1e-4f);

        InputTestWorld::Finger(SDL_FINGERUP, 2, Window(far).x, Window(far).y);
        t.Step();
        EXPECT_FALSE(t.stick->IsBusy());
        EXPECT_EQ(t.input->Move(), glm::vec2(0.0f));
        EXPECT_EQ(t.stick->RingCenter(), rest);
    }
}

TEST(TouchStick, DiagonalPushKeepsItsDirectionOnAWideScreen) {
    StickWorld t(true, false);
    glm::vec2 start{0.25f, 0.4f};
    InputTestWorld::Finger(SDL_FINGERDOWN, 1, Window(start).x, Window(start).y);
    t.Step();
    // Equal distances in pixels up and right, which are unequal in normalised coordinates.
    glm::vec2 offset = glm::vec2(t.RadiusX(), t.RadiusX() * kAspect) * 0.7071f;
    glm::vec2 to = start + offset;
    InputTestWorld::Finger(SDL_FINGERMOTION, 1, Window(to).x, Window(to).y);
    t.Step();
    EXPECT_NEAR(t.stick->Value().x, t.stick->Value().y, 1e-3f);
}

TEST(TouchStick, MouseStandsInForAFingerWhenThereIsNoTouchScreen) {
    InputSettings settings;
    settings.mouseAsTouch = MouseAsTouch::Always;
    InputTestWorld t(settings);
    Object* padlink = t.world.CreateObject("Padlink");
    auto* stick = t.world.CreateObject("TouchStickControl", padlink)->AddComponent<TouchStick>();
    InputTestWorld::MouseButton(true, 320, 360);
    t.Step();
    EXPECT_TRUE(stick->IsBusy());
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, kTouchClass);
    InputTestWorld::MouseMove(320, 100);  // straight up on screen
    t.Step();
    EXPECT_NEAR(t.input->Move().y, 1.0f, 1e-4f);
    InputTestWorld::MouseButton(false, 320, 100);
    t.Step();
    EXPECT_FALSE(stick->IsBusy());
    InputTestWorld::MouseMove(500, 500);  // hovering is not a touch
    t.Step();
    EXPECT_FALSE(t.input->AnyInputThisFrame());
}

TEST(TouchButton, HoldsItsActionWhileTheFingerIsDownAndCatchesQuickTaps) {
    InputTestWorld t;
    auto* jump = t.world.CreateObject("JumpButton")->AddComponent<TouchButton>();
    glm::vec2 at = Window(jump->center);
    InputTestWorld::Finger(SDL_FINGERDOWN, 1, at.x, at.y);
    t.Step();
    EXPECT_TRUE(t.input->WasPressed("Jump"));
    InputTestWorld::Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);  // sliding off keeps the jump
    t.Step();
    EXPECT_TRUE(t.input->IsHeld("Jump"));
    InputTestWorld::Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Jump"));

    InputTestWorld::Finger(SDL_FINGERDOWN, 2, at.x, at.y);
    InputTestWorld::Finger(SDL_FINGERUP, 2, at.x, at.y);
    t.Step();
    EXPECT_TRUE(t.input->WasPressed("Jump"));
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Jump"));

    InputTestWorld::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);  // not on the button
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Jump"));
}

TEST(TouchManager, ControlsStayHiddenUntilATouchAndHideOnOtherInput) {
    InputTestWorld t;
    Object* padlink = t.world.CreateObject("Padlink");
    auto* manager = padlink->AddComponent<TouchManager>();
    Object* stickObject = t.world.CreateObject("TouchStickControl", padlink);
    auto* stick = stickObject->AddComponent<TouchStick>();
    t.Step();
    EXPECT_FALSE(stickObject->ActiveSelf());
    EXPECT_FALSE(manager->ControlsShown());

    // The touch that brings the controls back also grabs the stick.
    glm::vec2 at = Window({0.2f, 0.3f});
    InputTestWorld::Finger(SDL_FINGERDOWN, 1, at.x, at.y);
    t.Step();
    EXPECT_TRUE(stickObject->ActiveSelf());
    EXPECT_TRUE(stick->IsBusy());

    InputTestWorld::Key(SDL_SCANCODE_RETURN, true);
    t.Step();
    EXPECT_FALSE(stickObject->ActiveSelf());
    EXPECT_FALSE(stick->IsBusy());
    EXPECT_EQ(t.input->Move(), glm::vec2(0.0f));
    InputTestWorld::Finger(SDL_FINGERUP, 1, at.x, at.y);
    t.Step();
    EXPECT_FALSE(stickObject->ActiveSelf());  // lifting a finger is not a new touch

    // With automatic hiding off, an armed manager still shows on the next touch.
    manager->autoHide = false;
    manager->HideControlsUntilTouch();
    InputTestWorld::Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f);
    t.Step();
    EXPECT_TRUE(stickObject->ActiveSelf());
    InputTestWorld::Key(SDL_SCANCODE_A, true);
    t.Step();
    EXPECT_TRUE(stickObject->ActiveSelf());
}

}  // namespace
}  // namespace engine
