/*
 * Drives buttons, sliders, toggles and scroll views with made-up key, pad, finger and mouse
 * events, then checks what was selected, clicked or changed. Raw events are queued first and acted
 * on when the test world steps, so a Step sits between an event and its check, while PressKey and
 * Tap can be checked straight away. Positions are in canvas units with y up, and
 * UiTestWorld::Window turns them into the window coordinates that fingers use. Grid, ScrollList
 * and SlotPicker record the calls they receive in vectors, which lets the tests check both count
 * and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace engine {
namespace {

using testing::InputTestWorld;
using testing::UiTestWorld;
using testing::VirtualController;

// A receiver for content-wired calls.
class SlotPicker : public Component {
    ENGINE_COMPONENT(SlotPicker, Component)
  public:
    std::vector<int> clicked;
    std::vector<float> volumes;
    void ClickSlot(int32_t slot) { clicked.push_back(slot); }
    void SetVolume(float v) { volumes.push_back(v); }
    static void Describe(TypeBuilder<SlotPicker>& t) {
        // The string is the name that a content-wired call looks up at run time, so it has to
        // match the method text in onClick or onValueChanged.
        t.Message("ClickSlot", &SlotPicker::ClickSlot);
        t.Message("SetVolume", &SlotPicker::SetVolume);
    }
};

// A 3 x 3 grid of buttons named "B<row><column>", row 0 at the top.
struct Grid {
    // Row r, column c sits at (400 + 240c, 500 - 120r), so B00 is at (400, 500) and B22 at (880,
    // 260). The listeners hold this, so a Grid must stay at its address for as long as its buttons
    // can be clicked.
    explicit Grid(UiTestWorld& t) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                std::string name = "B" + std::to_string(row) + std::to_string(column);
                buttons[row][column] = t.MakeButton(name, {400.0f + 240.0f * column, 500.0f - 120.0f * row});
                buttons[row][column]->AddClickListener([this, name] { clicks.push_back(name); });
            }
    }
    Button* buttons[3][3];
    std::vector<std::string> clicks;
};

TEST(Navigation, DPadMovesThroughAGridOfButtonsAndStopsAtItsEdges) {
    UiTestWorld t;
    VirtualController pad;
    Grid grid(t);
    t.events->firstSelected = &grid.buttons[0][0]->GetObject();
    t.Step();
    EXPECT_EQ(t.events->SelectedName(), "B00");

    // Steps once with the button down and once with it up, so that the next call counts as a new
    // press and not as a held direction.
    auto press = [&](SDL_GameControllerButton b) {
        InputTestWorld::PadButton(pad.InstanceId(), b, true);
        t.Step();
        InputTestWorld::PadButton(pad.InstanceId(), b, false);
        t.Step();
        return std::string(t.events->SelectedName());
    };
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "B01");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "B02");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "B02");  // the edge: nothing further right
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "B12");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "B11");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "B10");
    grid.buttons[1][1]->interactable = false;  // a disabled button is passed over, along the row
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "B12");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "B10");
    // Column 0 has no disabled button, so moving down and back up goes one row at a time.
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "B20");
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_UP), "B10");
    EXPECT_TRUE(grid.buttons[1][0]->IsSelected());
    EXPECT_FALSE(grid.buttons[2][0]->IsSelected());
    EXPECT_TRUE(grid.clicks.empty());
}

TEST(Navigation, ExplicitLinksAndNoneOverrideTheLayout) {
    UiTestWorld t;
    Grid grid(t);
    Button* from = grid.buttons[0][0];
    from->navigation = NavigationMode::Explicit;
    // B22 is not a neighbour of B00, so landing there shows that the link was followed and not the
    // layout.
    from->selectOnRight = &grid.buttons[2][2]->GetObject();
    from->Select();
    t.Step();
    t.PressKey(SDL_SCANCODE_DOWN);  // no link down: stays
    EXPECT_EQ(t.events->SelectedName(), "B00");
    t.PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(t.events->SelectedName(), "B22");
    grid.buttons[2][2]->navigation = NavigationMode::None;
    t.PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(t.events->SelectedName(), "B22");
    // Vertical drops left and right but still finds up and down from the layout, so LEFT stays and
    // UP reaches B12.
    grid.buttons[2][2]->navigation = NavigationMode::Vertical;
    t.PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(t.events->SelectedName(), "B22");
    t.PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(t.events->SelectedName(), "B12");
}

TEST(Navigation, ADirectionWithNothingSelectedPicksTheFirstControl) {
    UiTestWorld t;
    Grid grid(t);
    // With firstSelected unset, stepping alone selects nothing.
    t.Step();
    EXPECT_EQ(t.events->Selected(), nullptr);
    t.PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(t.events->SelectedName(), "B00");        // top-left, not one step down from nowhere
    grid.buttons[0][0]->GetObject().SetActive(false);  // a closed panel drops its selection
    t.Step();
    EXPECT_EQ(t.events->Selected(), nullptr);
}

TEST(Navigation, HeldDirectionRepeatsOnRealTimeWhileThePauseStopsTheGame) {
    UiTestWorld t;
    std::vector<Button*> column;
    for (int i = 0; i < 8; ++i)
        column.push_back(t.MakeButton("Row" + std::to_string(i), {640, 680.0f - 80.0f * i}, {200, 60}));
    column[0]->Select();
    // Game time stands still from here on, so a repeat timer that ran on scaled time would not
    // fire.
    t.world.GetTime().SetTimeScale(0.0f);
    InputTestWorld::Key(SDL_SCANCODE_DOWN, true);
    t.Step();  // the press moves at once
    EXPECT_EQ(t.events->SelectedName(), "Row1");
    t.Step(20);  // a third of a second: still waiting for the repeat delay
    EXPECT_EQ(t.events->SelectedName(), "Row1");
    t.Step(10);  // half a second in: repeats began at 0.4 s, every 0.12 s
    EXPECT_EQ(t.events->SelectedName(), "Row2");
    // Fifteen more frames reach about 0.75 s. That takes in the repeats at 0.52 and 0.64 s, two
    // rows, and stops short of the one at 0.76 s.
    t.Step(15);
    EXPECT_EQ(t.events->SelectedName(), "Row4");
    InputTestWorld::Key(SDL_SCANCODE_DOWN, false);
    // A full second after the release would bring several more moves if the repeat went on.
    t.Step(60);
    EXPECT_EQ(t.events->SelectedName(), "Row4");
}

TEST(Submit, ClicksTheSelectedButtonOnceHoweverLongItIsHeld) {
    UiTestWorld t;
    Grid grid(t);
    grid.buttons[1][1]->Select();
    InputTestWorld::Key(SDL_SCANCODE_RETURN, true);
    t.Step();
    EXPECT_TRUE(grid.buttons[1][1]->IsPressed());  // the press shows
    // The key stays down for these frames, yet the list below holds a single click.
    t.Step(10);
    EXPECT_EQ(grid.clicks, (std::vector<std::string>{"B11"}));
    InputTestWorld::Key(SDL_SCANCODE_RETURN, false);
    t.Step();
    // Submit on a disabled button adds nothing, so the count stays at one.
    grid.buttons[1][1]->interactable = false;
    t.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(grid.clicks.size(), 1u);
}

TEST(Submit, ContentWiredCallSendsItsArgumentAndCancelReachesItsListeners) {
    UiTestWorld t;
    auto* picker = t.world.CreateObject("SaveSlots")->AddComponent<SlotPicker>();
    Button* slot2 = t.MakeButton("SelectSaveSlot2", {640, 360});
    // The entry holds the target object, the method's name and an argument. The argument's kind
    // selects which field is sent, here the integer i, so kind and i have to be set together.
    slot2->onClick.push_back({&picker->GetObject(), "ClickSlot", {}});
    slot2->onClick.back().arg.kind = UiCallArg::Kind::Int;
    slot2->onClick.back().arg.i = 2;
    slot2->Select();
    t.PressKey(SDL_SCANCODE_SPACE);
    EXPECT_EQ(picker->clicked, (std::vector<int>{2}));

    int cancels = 0;
    t.events->AddCancelListener([&] { ++cancels; });
    t.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(cancels, 1);

    // A wrong method name is reported, not ignored.
    slot2->onClick.back().method = "ClickSlots";
    // Has to exist before the key press, because the message is logged while the click is handled.
    LogCapture log;
    t.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(log.Contains("ClickSlots"));
    // The failed lookup calls nothing, so the earlier click is still the only one.
    EXPECT_EQ(picker->clicked.size(), 1u);
}

TEST(Slider, FollowsDirectionalInputAlongItsAxisAndNavigatesAcrossIt) {
    UiTestWorld t;
    auto* picker = t.world.CreateObject("Settings")->AddComponent<SlotPicker>();
    Button* above = t.MakeButton("Above", {640, 500});
    RectTransform* rect = t.Rect("Volume", {640, 360}, {400, 40});
    auto* slider = rect->GetObject().AddComponent<Slider>();
    // The argument is left at its default, and the call then passes the slider's new value.
    slider->onValueChanged.push_back({&picker->GetObject(), "SetVolume", {}});
    RectTransform* fill = t.Rect("Fill", {0, 0}, {0, 0}, &rect->GetObject());
    fill->sizeDelta = glm::vec2(0.0f);
    slider->fillRect = fill;
    slider->value = 0.5f;
    slider->Select();
    t.Step();

    // One press moves the slider by a tenth of its range: 0.5 becomes 0.6 here, and on the 0 to 10
    // range further down the step is 1.
    t.PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_NEAR(slider->value, 0.6f, 1e-5f);
    t.PressKey(SDL_SCANCODE_Q);  // not a direction
    t.PressKey(SDL_SCANCODE_LEFT);
    t.PressKey(SDL_SCANCODE_A);
    EXPECT_NEAR(slider->value, 0.4f, 1e-5f);
    // RIGHT, LEFT and A made one call each, and Q made none.
    ASSERT_EQ(picker->volumes.size(), 3u);  // the dynamic argument is the new value
    EXPECT_NEAR(picker->volumes.back(), 0.4f, 1e-5f);
    t.Step();
    EXPECT_NEAR(fill->Rect().Size().x, 400.0f * 0.4f, 1e-2f);  // the fill follows

    // Four presses are enough to bring 0.4 down to 0, and the other two push against the end.
    for (int i = 0; i < 6; ++i) t.PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(slider->value, 0.0f);  // clamped at the end
    size_t changes = picker->volumes.size();
    t.PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(picker->volumes.size(), changes);  // no change, no call

    // The value is still 0 from the presses above, so it lies inside the new range and one step
    // gives exactly 1.
    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = 10;
    t.PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(slider->value, 1.0f);

    t.PressKey(SDL_SCANCODE_UP);  // across the axis: navigate
    EXPECT_EQ(t.events->Selected(), &above->GetObject());

    // Touch: a press sets the value where the finger is, a drag follows it.
    glm::vec2 w = UiTestWorld::Window({640 + 100, 360});
    InputTestWorld::Finger(SDL_FINGERDOWN, 1, w.x, w.y);
    t.Step();
    // The rect runs from x = 440 to 840, so 740 is 300 / 400 = 0.75 of the way. That is 7.5 on the
    // 0 to 10 range, which rounds to 8.
    EXPECT_EQ(slider->value, 8.0f);  // three quarters of the way, rounded
    w = UiTestWorld::Window({640 - 200, 360});
    InputTestWorld::Finger(SDL_FINGERMOTION, 1, w.x, w.y);
    t.Step();
    EXPECT_EQ(slider->value, 0.0f);
    InputTestWorld::Finger(SDL_FINGERUP, 1, w.x, w.y);
    t.Step();
}

TEST(Pointer, TouchAndMouseClickWhatTheyReleaseOn) {
    InputSettings settings;
    // Keeps mouse events from being handled as touches, so that the mouse part below exercises
    // real hovering.
    settings.mouseAsTouch = MouseAsTouch::Never;
    UiTestWorld t(settings);
    Grid grid(t);
    t.Step();

    // The press and the release both arrive before the next step, and the click must still be
    // counted.
    t.Tap({400, 500});  // shorter than a frame
    EXPECT_EQ(grid.clicks, (std::vector<std::string>{"B00"}));
    EXPECT_EQ(t.events->SelectedName(), "B00");

    // Pressed on one button, released on another: no click.
    glm::vec2 a = UiTestWorld::Window({640, 500}), b = UiTestWorld::Window({880, 380});
    InputTestWorld::Finger(SDL_FINGERDOWN, 2, a.x, a.y);
    t.Step();
    EXPECT_TRUE(grid.buttons[0][1]->IsPressed());
    // The finger slides from B01 to B12 without lifting. B01 loses its pressed look at once, and
    // the release over B12 does not count because the press began elsewhere.
    InputTestWorld::Finger(SDL_FINGERMOTION, 2, b.x, b.y);
    t.Step();
    EXPECT_FALSE(grid.buttons[0][1]->IsPressed());
    InputTestWorld::Finger(SDL_FINGERUP, 2, b.x, b.y);
    t.Step();
    EXPECT_EQ(grid.clicks.size(), 1u);

    // The mouse hovers, then clicks.
    InputTestWorld::MouseMove(880, 720 - 260);
    t.Step();
    EXPECT_TRUE(grid.buttons[2][2]->IsHighlighted());
    // Mouse positions are window pixels with y down, so the canvas height 260 of B22 is written as
    // 720 - 260.
    InputTestWorld::MouseButton(true, 880, 720 - 260);
    t.Step();
    InputTestWorld::MouseButton(false, 880, 720 - 260);
    t.Step();
    EXPECT_EQ(grid.clicks.back(), "B22");

    // Taps on empty space, or held by an on-screen control, click nothing.
    t.Tap({100, 100});
    EXPECT_EQ(grid.clicks.size(), 2u);
}

TEST(Toggle, ClickFlipsItAndAGroupKeepsOneChoice) {
    UiTestWorld t;
    auto* groupObject = t.world.CreateObject("Choices");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rect = t.Rect("T" + std::to_string(i), {400.0f + 200.0f * i, 360}, {100, 100});
        rect->GetObject().AddComponent<Image>();
        auto* check =
            t.Rect("Check", {50, 50}, {60, 60}, &rect->GetObject())->GetObject().AddComponent<Image>();
        auto* toggle = rect->GetObject().AddComponent<Toggle>();
        toggle->graphic = check;
        // Set before the listener is added, so the starting choice leaves no entry in changes.
        toggle->isOn = i == 0;
        toggle->group = group;
        // The listener copies i, because the loop variable is gone by the time a tap calls it.
        // Toggle 1 turning on is recorded as "1+".
        toggle->AddValueChangedListener(
            [&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    // The check marks are compared after a step, when they have been brought in line with isOn.
    t.Step();
    EXPECT_TRUE(toggles[0]->graphic->Enabled());
    EXPECT_FALSE(toggles[1]->graphic->Enabled());

    t.Tap({600, 360});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_TRUE(toggles[1]->graphic->Enabled());
    // The order matters to listeners: the old choice reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));

    t.Tap({600, 360});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn);
    // With this set, a tap on the chosen toggle may leave the group with no choice at all.
    group->allowSwitchOff = true;
    t.Tap({600, 360});
    EXPECT_FALSE(group->AnyTogglesOn());

    // A lone toggle flips with submit.
    toggles[2]->group.Reset();
    // Out of the group, this toggle can be turned on and off again without touching the others.
    toggles[2]->Select();
    t.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(toggles[2]->isOn);
    t.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(toggles[2]->isOn);
}

// A viewport 300 high over a column of ten 100-high buttons.
struct ScrollList {
    // The viewport covers y = 210 to 510. As in Grid, the click listeners hold this, so the list
    // must not be moved or copied.
    explicit ScrollList(UiTestWorld& t) {
        RectTransform* viewRect = t.Rect("List", {640, 360}, {400, 300});
        viewRect->GetObject().AddComponent<Image>();
        view = viewRect->GetObject().AddComponent<ScrollView>();
        content = t.world.CreateObject("Content", &viewRect->GetObject())->AddComponent<RectTransform>();
        // Both anchors lie on the viewport's top edge and span its width, and the pivot is at the
        // top. The content is therefore as wide as the viewport and hangs 1000 down from its top.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        view->content = content;
        for (int i = 0; i < 10; ++i) {
            auto* item = t.MakeButton("Item" + std::to_string(i), {0, -50.0f - 100.0f * i}, {300, 90},
                                      &content->GetObject());
            auto* r = item->Rect();
            // Changing the anchor changes what the position is measured from, so the position is
            // set again below. Item 0 is then centred 50 under the content's top and item 9 is
            // centred 950 under it.
            r->SetAnchorPoint({0.5f, 1.0f});
            r->pivot = {0.5f, 0.5f};
            r->anchoredPosition = {0, -50.0f - 100.0f * i};
            item->AddClickListener([this, i] { clicked.push_back(i); });
            items.push_back(item);
        }
    }
    ScrollView* view;
    RectTransform* content;
    std::vector<Button*> items;
    std::vector<int> clicked;
};

TEST(ScrollView, ClipsDragsAndFollowsTheSelection) {
    UiTestWorld t;
    ScrollList list(t);
    t.Step();
    // The content is 1000 high in a 300 high viewport, which leaves 700 to scroll, and it fits
    // exactly across.
    EXPECT_EQ(list.view->Overflow(), glm::vec2(0, 700));
    EXPECT_NEAR(list.view->NormalizedPosition().y, 1.0f, 1e-5f);  // starts at the top
    // Item 5 lies below the viewport: clipped, so the pointer does not reach it.
    glm::vec2 below = UiTestWorld::Window({640, 60});
    // At the top position item 4 is centred on 510 - 50 - 400 = 60. The point would hit it if the
    // viewport, which ends at 210, did not clip.
    EXPECT_FALSE(t.ui->Raycast(below).has_value());

    // Code moves it halfway.
    list.view->SetNormalizedPosition({0, 0.5f});
    t.Step();
    EXPECT_NEAR(list.view->NormalizedPosition().y, 0.5f, 1e-4f);
    // Half of the 700 overflow lifts the content's top by 350 above the viewport's top at 510.
    EXPECT_NEAR(list.content->Rect().max.y, 510.0f + 350.0f, 1e-2f);
    list.view->SetNormalizedPosition({0, 1});
    t.Step();

    // A finger drag scrolls and clicks nothing.
    glm::vec2 from = UiTestWorld::Window({640, 300}), to = UiTestWorld::Window({640, 450});
    // The finger lands on item 2, which covers y = 215 to 305. The content rises with the finger
    // by 150, so the release is over that same item, and it is the drag that cancels the click.
    InputTestWorld::Finger(SDL_FINGERDOWN, 1, from.x, from.y);
    t.Step();
    InputTestWorld::Finger(SDL_FINGERMOTION, 1, to.x, to.y);
    t.Step();
    InputTestWorld::Finger(SDL_FINGERUP, 1, to.x, to.y);
    t.Step();
    EXPECT_TRUE(list.clicked.empty());
    // The normalized position is 1 at the top and falls while scrolling down, hence the
    // subtraction.
    EXPECT_NEAR(1.0f - list.view->NormalizedPosition().y, 150.0f / 700.0f, 1e-3f);

    // Keys walk down the list and the view keeps the selection in sight.
    list.view->SetNormalizedPosition({0, 1});
    list.items[0]->Select();
    t.Step();
    for (int i = 0; i < 6; ++i) t.PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(t.events->SelectedName(), "Item6");
    t.Step();
    const UiRect& view = list.view->Rect()->Rect();
    const UiRect& item = list.items[6]->Rect()->Rect();
    // Item 6 lies 605 to 695 below the content's top, so the view must have scrolled by at least
    // 395 to show all of it.
    EXPECT_GE(item.min.y, view.min.y - 1e-3f);
    EXPECT_LE(item.max.y, view.max.y + 1e-3f);
    t.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(list.clicked, (std::vector<int>{6}));
}

TEST(ScrollView, WithoutControlsItIsSelectedAndScrolledByDirections) {
    UiTestWorld t;
    ScrollList list(t);
    for (auto* item : list.items) item->interactable = false;  // a page of text, in effect
    // Sits below the viewport's lower edge at 210, so it is the next control down once scrolling
    // is used up.
    Button* after = t.MakeButton("After", {640, 100});
    list.view->Select();
    t.Step();
    t.PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(t.events->Selected(), &list.view->GetObject());
    EXPECT_NEAR(list.view->NormalizedPosition().y, 1.0f - 80.0f / 700.0f, 1e-3f);
    // A press scrolls 80 units. Eight presses cover 640 and the ninth takes the remaining 60. The
    // tenth moves on to After, and the eleventh finds nothing lower and stays there.
    for (int i = 0; i < 10; ++i) t.PressKey(SDL_SCANCODE_DOWN);  // to the end, then out
    EXPECT_EQ(t.events->Selected(), &after->GetObject());
    EXPECT_NEAR(list.view->NormalizedPosition().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
