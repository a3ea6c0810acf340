/*
 * Collects keyboard, mouse, touch, controller, remote, on-screen and scripted input once per frame
 * and turns it into the state of the named actions. PollEvents runs the frame: it clears what
 * lasts one frame, lets events update the devices, fills the pad states, adds the script and the
 * touch controls, and then has the action set evaluate everything together. Recording and focus
 * messages come after that, because they need the finished result. Changed bindings go to the
 * preferences, and scripts join as one more pad plus a list of forced actions.
 */
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/World.h"
#include "engine/input/DeadZone.h"
#include "engine/input/DefaultActions.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchManager.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

namespace {

// The constructor and destructor use the same flags, because SDL counts the starts and quits of
// each subsystem.
constexpr Uint32 kSdlSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

const DeviceInfo kKeyboardDevice{device_ids::kKeyboard, DeviceClass::Keyboard, "Keyboard"};
const DeviceInfo kMouseDevice{device_ids::kMouse, DeviceClass::Mouse, "Mouse"};
const DeviceInfo kTouchDevice{device_ids::kTouch, kTouchClass, "Touch"};
const DeviceInfo kRemoteDevice{device_ids::kRemote, DeviceClass::Remote, "Remote"};

// The face buttons go by place: SDL's A, B, X and Y are bottom, right, left and top. Buttons
// without a control here, such as the guide button, give nullopt and the caller drops them.
std::optional<Control> ControlOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Control::Action1;
        case SDL_CONTROLLER_BUTTON_B:
            return Control::Action2;
        case SDL_CONTROLLER_BUTTON_X:
            return Control::Action3;
        case SDL_CONTROLLER_BUTTON_Y:
            return Control::Action4;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Control::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return Control::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Control::LeftStickButton;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Control::RightStickButton;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Control::LeftBumper;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Control::RightBumper;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Control::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Control::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Control::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Control::DPadRight;
        default:
            return std::nullopt;
    }
}

// Joysticks without a controller mapping: the usual layout of cheap pads and flight sticks.
std::optional<Control> ControlOfGenericButton(int button) {
    static constexpr std::array<Control, 8> kLayout = {
        Control::Action1,    Control::Action2,     Control::Action3, Control::Action4,
        Control::LeftBumper, Control::RightBumper, Control::Back,    Control::Start};
    // With eight entries, button 7 is Start and button 8 is ignored.
    if (button < 0 || button >= static_cast<int>(kLayout.size())) return std::nullopt;
    return kLayout[button];
}

// Keys that come from a TV remote whatever the settings (Android sends these for its remote).
std::optional<Control> RemoteControlOfKey(SDL_Scancode key, bool keyboardIsRemote) {
    // These two keys count as the remote on any keyboard. The second switch, with arrows, Enter
    // and Escape, applies only when the settings say that the keyboard is the remote.
    switch (key) {
        case SDL_SCANCODE_AC_BACK:
            return Control::Back;
        case SDL_SCANCODE_SELECT:
            return Control::Action1;
        default:
            break;
    }
    if (!keyboardIsRemote) return std::nullopt;
    switch (key) {
        case SDL_SCANCODE_UP:
            return Control::DPadUp;
        case SDL_SCANCODE_DOWN:
            return Control::DPadDown;
        case SDL_SCANCODE_LEFT:
            return Control::DPadLeft;
        case SDL_SCANCODE_RIGHT:
            return Control::DPadRight;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Control::Action1;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE:
            return Control::Back;
        default:
            return std::nullopt;
    }
}

// The raw range is lopsided: -32768 / 32767 is slightly below -1, so the result is clamped.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Whatever its class, a scripted device has the one script id. Classes that the script format has
// no word for show as a keyboard.
DeviceInfo ScriptDevice(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::None:
            return {device_ids::kScript, deviceClass, "Touch"};
        case DeviceClass::Controller:
            return {device_ids::kScript, deviceClass, "Gamepad"};
        case DeviceClass::Remote:
            return {device_ids::kScript, deviceClass, "Remote"};
        default:
            return {device_ids::kScript, DeviceClass::Keyboard, "Keyboard"};
    }
}

}  // namespace

// The raw side (axes, buttons, hat) lasts from frame to frame, and UpdatePadAnalogs rebuilds
// state.value from it. Both handles are null for a pad that PadForEvent made from an event alone;
// open ones are closed by RemovePad or the destructor.
struct InputSystem::Pad {
    SDL_JoystickID instanceId = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // set only for joysticks without a controller mapping
    DeviceInfo info;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // controller axes, or generic axes 0 and 1
    std::array<bool, kControlCount> buttons{};
    // The last reading, kept so that the next event can tell a new direction from one already
    // held.
    Uint8 hat = SDL_HAT_CENTERED;
    PadState state;
};

InputSystem::InputSystem(World& world, InputSettings settings, PreferencesStore* prefs)
    : world_(world),
      settings_(std::move(settings)),
      prefs_(prefs),
      windowSize_(settings_.fallbackWindowSize) {
    world.WatchComponents<TouchControl>(*this);
    world.WatchComponents<TouchManager>(*this);
    // The defaults go in first and the saved bindings over them, so a player with no preferences
    // still has a full set.
    actions_ = actions::MakeDefaultActionSet();
    actions_.pressThreshold = settings_.pressThreshold;
    if (prefs_ && prefs_->HasKey(settings_.bindingsKey)) {
        // Parsed with exceptions off: damaged text in the preferences costs a warning, and the
        // defaults stay.
        auto saved = nlohmann::json::parse(prefs_->GetString(settings_.bindingsKey), nullptr, false);
        if (saved.is_discarded()) {
            LogWarning("[Input] the saved bindings are not JSON; using the defaults");
        } else {
            for (const auto& problem : actions_.LoadBindings(saved))
                LogWarning("[Input] saved bindings ignored: {}", problem);
        }
    }
    // Without SDL, or when it fails to start, the system still runs on scripts and on-screen
    // controls; sdlStarted_ keeps it away from SDL's event queue.
    if (settings_.useSdl) {
        if (SDL_InitSubSystem(kSdlSubsystems) != 0) {
            LogError("[Input] SDL input could not start: {}", SDL_GetError());
        } else {
            sdlStarted_ = true;
            // A missing file is passed over in silence; only one that exists but cannot be read
            // gives a warning.
            if (!settings_.mappingFile.empty() && std::filesystem::exists(settings_.mappingFile)) {
                int added = SDL_GameControllerAddMappingsFromFile(settings_.mappingFile.c_str());
                if (added < 0)
                    LogWarning("[Input] cannot read controller mappings {}: {}", settings_.mappingFile,
                               SDL_GetError());
                else
                    LogInfo("[Input] {} controller mappings from {}", added, settings_.mappingFile);
            }
        }
    }
}

// The devices are closed before the subsystem that they belong to, and that is quit only if the
// constructor started it.
InputSystem::~InputSystem() {
    for (auto& pad : pads_) {
        if (pad->controller) SDL_GameControllerClose(pad->controller);
        if (pad->joystick) SDL_JoystickClose(pad->joystick);
    }
    pads_.clear();
    if (sdlStarted_) SDL_QuitSubSystem(kSdlSubsystems);
}

InputSystem* InputSystem::Of(World& world) {
    return world.GetSystem<InputSystem>();
}

// Ids count up and are not handed out again, so an old id cannot remove a newer listener. Removing
// an unknown id does nothing.
int InputSystem::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void InputSystem::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// A name that is not in the action set reads as not held, with no error. The two queries below
// work the same way.
bool InputSystem::IsHeld(std::string_view action) const {
    const InputAction* a = actions_.Find(action);
    return a && a->IsHeld();
}

bool InputSystem::WasPressed(std::string_view action) const {
    const InputAction* a = actions_.Find(action);
    return a && a->WasPressed();
}

bool InputSystem::WasReleased(std::string_view action) const {
    const InputAction* a = actions_.Find(action);
    return a && a->WasReleased();
}

// ---- the frame ----------------------------------------------------------------------------------

void InputSystem::PollEvents() {
    // Must come first: the events below set the taps, began and ended flags that have to last
    // until the next call.
    BeginFrame();
    if (sdlStarted_) {
        if (SDL_Window* window = SDL_GL_GetCurrentWindow())
            windowSize_ = WindowSizeOf(SDL_GetWindowID(window));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Listeners see each event before the system has acted on it.
            for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
            HandleEvent(e);
        }
    }
    // Button and axis events are all in by now, so the pad values can be worked out once. The
    // script and the touch controls both add to forcedHeld_, and neither clears what the other has
    // set.
    for (auto& pad : pads_) UpdatePadAnalogs(*pad);
    ApplyScript();
    UpdateTouchControls();

    // Rebuilt each frame because pads come and go and the list holds plain pointers to their
    // states.
    padInputs_.clear();
    for (const auto& pad : pads_) padInputs_.push_back(&pad->state);
    padInputs_.push_back(&remotePad_);
    padInputs_.push_back(&touchPad_);
    padInputs_.push_back(&scriptPad_);
    actions_.Evaluate({&keyboard_, padInputs_, forcedHeld_});

    // The last device used in the frame becomes the active one; a frame without input leaves it as
    // it was. Record reads it, so this comes first.
    if (lastInputThisFrame_) active_ = *lastInputThisFrame_;
    if (recording_) Record();
    // Last: a receiver may read this frame's input, or load a scene.
    std::vector<bool> changes;
    // Swapped out before the messages go: a receiver that changes the focus again adds to the
    // emptied list, which is told in the next frame.
    changes.swap(focusChanges_);
    for (bool focused : changes) TellFocus(focused);
}

void InputSystem::SetWindowFocus(bool focused) {
    windowFocus_ = focused;
    UpdateFocus();
}

void InputSystem::UpdateFocus() {
    // Both must hold. If a script has already taken the focus away, losing the window as well
    // changes nothing and sends no second message.
    const bool focused = windowFocus_ && scriptFocus_;
    if (focused == focus_) return;
    focus_ = focused;
    // Queued instead of sent, since this runs in the middle of event handling. A loss and a return
    // within one frame are both told, in order.
    focusChanges_.push_back(focused);
}

void InputSystem::TellFocus(bool focused) {
    // The roots are gathered first: a receiver may create or destroy objects.
    std::vector<Ref<Object>> roots;
    for (const auto& object : world_.AllObjects()) {
        // Children are left out because the message is broadcast from their root.
        if (object->Parent() || object->IsDestroyed() || !object->ActiveInHierarchy() ||
            object->GetScene() == &world_.TemplateScene())
            continue;
        roots.emplace_back(object.get());
    }
    for (const Ref<Object>& root : roots) {
        // Looked up again at this point, since an earlier receiver may have destroyed this root.
        if (Object* object = root.Get()) BroadcastMessage(object, kOnApplicationFocusMessage, focused);
    }
}

// Clears what belongs to one frame and leaves what lasts: keys that are down, remote values and
// fingers still on the screen. The script pad is emptied whole because ApplyScript writes it again
// from the current line.
void InputSystem::BeginFrame() {
    keyboard_.tapped.reset();
    for (auto& pad : pads_) pad->state.ClearTaps();
    remotePad_.ClearTaps();
    scriptPad_.Clear();
    // One entry per action, at the index that IndexOf gives; the script and the touch controls
    // write through those indices.
    forcedHeld_.assign(actions_.Count(), 0);
    // A touch that ended stays listed for the rest of that frame, so that controls can see it end,
    // and goes here. The mouse pointer is no touch and stays, since it can hover.
    std::erase_if(pointers_, [](const Pointer& p) { return p.isTouch && p.ended; });
    for (auto& p : pointers_) {
        p.began = false;
        p.ended = false;
        p.claimed = false;
    }
    wheel_ = glm::vec2(0.0f);
    lastInputThisFrame_.reset();
}

void InputSystem::NoteInput(const DeviceInfo& device) {
    lastInputThisFrame_ = device;
}

// Falls back to the last known size when the window is unknown or reports a zero size, because
// mouse positions are divided by the result.
glm::vec2 InputSystem::WindowSizeOf(uint32_t windowId) {
    if (sdlStarted_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
        }
    }
    return windowSize_;
}

// One case per kind of event; each device's handling lives in its own function below.
void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(e.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives a device index, for a removed one an instance id, so
            // the two functions take different kinds of number.
            AddController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(e.cdevice.which);
            break;
        case SDL_JOYDEVICEADDED:
            AddJoystick(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            // A mapped controller sends this event as well as its own removal event, so only pads
            // opened as plain joysticks are removed here.
            if (Pad* pad = FindPad(e.jdevice.which); pad && pad->joystick) RemovePad(e.jdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleControllerAxis(e.caxis);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            HandleJoystickButton(e.jbutton, e.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            HandleJoystickAxis(e.jaxis);
            break;
        case SDL_JOYHATMOTION:
            HandleJoystickHat(e.jhat);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window);
            break;
        // Android sends these instead of window focus when another app comes to the front.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetWindowFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetWindowFocus(true);
            break;
        default:
            break;
    }
}

void InputSystem::HandleWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    // Summed, as several wheel events can arrive in one frame. SDL marks reversed scrolling as
    // flipped, and the -1 turns it back.
    wheel_ += glm::vec2(static_cast<float>(wheel.x), static_cast<float>(wheel.y)) *
              (wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
    NoteInput(kMouseDevice);
}

// The button array keeps the level until the release event, while the tap keeps a press that is
// released within the same frame. Only a press makes this the active device.
void InputSystem::HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down) {
    Pad& pad = PadForEvent(button.which);
    auto control = ControlOfButton(button.button);
    if (!control) return;
    pad.buttons[static_cast<int>(*control)] = down;
    if (down) {
        pad.state.Tap(*control);
        NoteInput(pad.info);
    }
}

void InputSystem::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    Pad& pad = PadForEvent(axis.which);
    if (axis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // Stored raw and before the test below, so a stick returning to rest is registered too. The
    // dead zone here only decides whether the device counts as used; UpdatePadAnalogs applies it
    // to the value.
    pad.axes[axis.axis] = AxisValue(axis.value);
    // Only a deflection past the dead zone is the player's doing, not drift.
    bool left = axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY;
    bool right = axis.axis == SDL_CONTROLLER_AXIS_RIGHTX || axis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
    float v = 0.0f;
    // A stick's two axes are judged together: with a dead zone of 0.2, x and y of 0.15 each have a
    // length of 0.21 and count, though neither would alone.
    if (left)
        v = glm::length(ApplyRadialDeadZone({pad.axes[0], pad.axes[1]}, settings_.stickDeadZone, 1.0f));
    else if (right)
        v = glm::length(ApplyRadialDeadZone({pad.axes[2], pad.axes[3]}, settings_.stickDeadZone, 1.0f));
    else
        v = ApplyAxisDeadZone(pad.axes[axis.axis], settings_.triggerDeadZone, 1.0f);
    if (v > 0.0f) NoteInput(pad.info);
}

void InputSystem::HandleJoystickButton(const SDL_JoyButtonEvent& button, bool down) {
    // FindPad and not PadForEvent: a joystick event for an unknown id must not create a pad.
    Pad* pad = FindPad(button.which);
    if (!pad || !pad->joystick) return;  // controllers arrive as controller events
    auto control = ControlOfGenericButton(button.button);
    if (!control) return;
    pad->buttons[static_cast<int>(*control)] = down;
    if (down) {
        pad->state.Tap(*control);
        NoteInput(pad->info);
    }
}

void InputSystem::HandleJoystickAxis(const SDL_JoyAxisEvent& axis) {
    Pad* pad = FindPad(axis.which);
    // Only axes 0 and 1, the first stick, have a known meaning on a generic joystick.
    if (!pad || !pad->joystick || axis.axis > 1) return;
    pad->axes[axis.axis] = AxisValue(axis.value);
    if (glm::length(ApplyRadialDeadZone({pad->axes[0], pad->axes[1]}, settings_.stickDeadZone, 1.0f)) > 0.0f)
        NoteInput(pad->info);
}

void InputSystem::HandleJoystickHat(const SDL_JoyHatEvent& hat) {
    Pad* pad = FindPad(hat.which);
    if (!pad || !pad->joystick || hat.hat != 0) return;
    Uint8 was = pad->hat;
    pad->hat = hat.value;
    // A diagonal sets two bits. Going from up (1) to right-up (3) taps only right; up stays down
    // without a second tap.
    auto set = [&](Uint8 bit, Control c) {
        bool down = (pad->hat & bit) != 0;
        pad->buttons[static_cast<int>(c)] = down;
        if (down && !(was & bit)) pad->state.Tap(c);
    };
    set(SDL_HAT_UP, Control::DPadUp);
    set(SDL_HAT_DOWN, Control::DPadDown);
    set(SDL_HAT_LEFT, Control::DPadLeft);
    set(SDL_HAT_RIGHT, Control::DPadRight);
    if (pad->hat != SDL_HAT_CENTERED) NoteInput(pad->info);
}

void InputSystem::HandleWindow(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED || window.event == SDL_WINDOWEVENT_RESIZED) {
        // At least 1, because mouse positions are divided by this size.
        windowSize_ = {static_cast<float>(std::max(1, window.data1)),
                       static_cast<float>(std::max(1, window.data2))};
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-up events go to the window that has focus: without this a key held while
        // switching away would stay held.
        keyboard_.down.reset();
        // The remote's keys are key events too, so they would stick in the same way. Taps are
        // kept, so a press made earlier in this frame still counts.
        for (auto& v : remotePad_.value) v = 0.0f;
        SetWindowFocus(false);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetWindowFocus(true);
    }
}

void InputSystem::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    // A repeat is no new press; letting it through would tap the key again while it is held.
    if (key.repeat) return;
    SDL_Scancode code = key.keysym.scancode;
    // The code is used as an index into the key state, so anything outside its range stops here.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= KeyboardState::kKeyCount) return;
    // A remote key goes to the remote's pad and not to the keyboard. With the keyboard as remote,
    // Escape becomes Back, which by default cancels but does not open the menu.
    if (auto control = RemoteControlOfKey(code, settings_.keyboardIsRemote)) {
        remotePad_.Set(*control, down ? 1.0f : 0.0f);
        if (down) {
            remotePad_.Tap(*control);
            NoteInput(kRemoteDevice);
        }
        return;
    }
    if (settings_.keyboardIsRemote) return;  // a remote has no other keys
    keyboard_.down[code] = down;
    if (down) {
        keyboard_.tapped[code] = true;
        NoteInput(kKeyboardDevice);
    }
}

bool InputSystem::MouseStandsInForTouch() const {
    switch (settings_.mouseAsTouch) {
        case MouseAsTouch::Never:
            return false;
        case MouseAsTouch::Always:
            return true;
        case MouseAsTouch::WhenNoTouchScreen:
            // Without SDL no touch screen can be found, so the mouse stands in. This is asked on
            // each event, so the answer can change while the game runs.
            return !sdlStarted_ || SDL_GetNumTouchDevices() == 0;
    }
    return false;
}

void InputSystem::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger
    glm::vec2 size = WindowSizeOf(motion.windowID);
    // Positions are fractions of the window, as fingers have them: x = 400 in a window 800 wide is
    // 0.5.
    mousePosition_ = {static_cast<float>(motion.x) / size.x, static_cast<float>(motion.y) / size.y};
    if (MouseStandsInForTouch()) {
        if (!mouseLeftDown_) return;  // a finger cannot hover
        for (auto& p : pointers_) {
            if (p.id == kMouseTouchPointerId) p.position = mousePosition_;
        }
        NoteInput(kTouchDevice);
        return;
    }
    // There is a single mouse pointer, made on first use and kept from then on, since BeginFrame
    // removes only touches.
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [](const Pointer& p) { return p.id == kMousePointerId; });
    if (it == pointers_.end()) {
        Pointer p;
        p.id = kMousePointerId;
        p.position = p.startPosition = mousePosition_;
        pointers_.push_back(p);
    } else {
        it->position = mousePosition_;
    }
    NoteInput(kMouseDevice);
}

void InputSystem::HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    glm::vec2 size = WindowSizeOf(button.windowID);
    mousePosition_ = {static_cast<float>(button.x) / size.x, static_cast<float>(button.y) / size.y};
    bool left = button.button == SDL_BUTTON_LEFT;
    if (MouseStandsInForTouch()) {
        if (!left) return;
        // An ended pointer is passed over, so a second click within one frame starts a new touch
        // instead of reviving the old one.
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [](const Pointer& p) { return p.id == kMouseTouchPointerId && !p.ended; });
        if (down && it == pointers_.end()) {
            Pointer p;
            p.id = kMouseTouchPointerId;
            p.position = p.startPosition = mousePosition_;
            p.down = p.began = p.isTouch = true;
            pointers_.push_back(p);
            NoteInput(kTouchDevice);
        } else if (!down && it != pointers_.end()) {
            it->position = mousePosition_;
            it->down = false;
            // Only marked; BeginFrame removes it in the next frame.
            it->ended = true;
        }
        mouseLeftDown_ = down;
        return;
    }
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [](const Pointer& p) { return p.id == kMousePointerId; });
    // A click can come before any motion, so the pointer may have to be made here.
    if (it == pointers_.end()) {
        Pointer p;
        p.id = kMousePointerId;
        pointers_.push_back(p);
        it = pointers_.end() - 1;
    }
    it->position = mousePosition_;
    if (left) {
        // The test on the old state keeps a repeated press from moving startPosition. A quick
        // click leaves both began and ended set in the same frame.
        if (down && !it->down) {
            it->down = it->began = true;
            it->startPosition = mousePosition_;
        } else if (!down && it->down) {
            it->down = false;
            it->ended = true;
        }
        mouseLeftDown_ = down;
    }
    // Any button makes the mouse the active device, but only the left one presses the pointer.
    if (down) NoteInput(kMouseDevice);
}

void InputSystem::HandleFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse; we do our own
    // SDL names a finger by touch device and finger id together; the slot ties that pair to a
    // pointer id of our own.
    auto slot = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.touch == finger.touchId && f.finger == finger.fingerId;
    });
    // Clamped because a finger at the very edge may be reported slightly outside 0..1.
    glm::vec2 position{std::clamp(finger.x, 0.0f, 1.0f), std::clamp(finger.y, 0.0f, 1.0f)};
    if (finger.type == SDL_FINGERDOWN) {
        if (slot == fingers_.end()) {
            // A fresh id per touch, so a finger put down again in the same frame is not mixed up
            // with its pointer that has just ended.
            fingers_.push_back({finger.touchId, finger.fingerId, nextFingerId_++});
            slot = fingers_.end() - 1;
        }
        Pointer p;
        p.id = slot->pointerId;
        p.position = p.startPosition = position;
        p.down = p.began = p.isTouch = true;
        // If a second down arrives with no up between, the slot and its id are reused, so the old
        // pointer must go to keep ids unique.
        std::erase_if(pointers_, [&](const Pointer& q) { return q.id == p.id; });
        pointers_.push_back(p);
        NoteInput(kTouchDevice);
        return;
    }
    if (slot == fingers_.end()) return;  // a finger that went down before we started
    int64_t id = slot->pointerId;
    for (auto& p : pointers_) {
        if (p.id != id) continue;
        p.position = position;
        if (finger.type == SDL_FINGERUP) {
            p.down = false;
            p.ended = true;
        }
    }
    if (finger.type == SDL_FINGERUP)
        fingers_.erase(slot);  // lifting a finger is no new input: it must not bring hidden controls back
    else
        NoteInput(kTouchDevice);
}

// ---- controllers --------------------------------------------------------------------------------

InputSystem::Pad* InputSystem::FindPad(SDL_JoystickID instanceId) {
    for (auto& pad : pads_) {
        if (pad->instanceId == instanceId) return pad.get();
    }
    return nullptr;
}

// Finds the pad or makes one without handles, which AddController can complete later. The pads are
// held by pointer, so the reference stays good when the list grows, until that pad is removed.
InputSystem::Pad& InputSystem::PadForEvent(SDL_JoystickID instanceId) {
    if (Pad* pad = FindPad(instanceId)) return *pad;
    // An event from a controller we never saw arrive (injected, or plugged before a restart).
    auto pad = std::make_unique<Pad>();
    pad->instanceId = instanceId;
    pad->info = {device_ids::kFirstController + static_cast<int>(instanceId), DeviceClass::Controller,
                 "Controller"};
    pads_.push_back(std::move(pad));
    return *pads_.back();
}

void InputSystem::AddController(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second arrival of a controller that is already open is ignored. A pad without a controller
    // handle goes on, so that it can be given one.
    if (id >= 0 && FindPad(id) && FindPad(id)->controller) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        LogWarning("[Input] cannot open controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Taken again from the opened device, since this is the id its events will carry.
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad* pad = FindPad(id);
    if (!pad) pad = &PadForEvent(id);
    pad->controller = controller;
    const char* name = SDL_GameControllerName(controller);
    pad->info.name = name && *name ? name : "Controller";
    pad->info.deviceClass = DeviceClass::Controller;
    // Any part of the name may match, with case counting: "Remote" matches "Living Room Remote".
    // An empty entry is skipped because it would match every name.
    for (const auto& remote : settings_.remoteNames) {
        if (!remote.empty() && pad->info.name.find(remote) != std::string::npos)
            pad->info.deviceClass = DeviceClass::Remote;
    }
    LogInfo("[Input] controller connected: {}", pad->info.name);
}

void InputSystem::AddJoystick(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) return;  // arrives as a controller too
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts how often a device is opened and RemovePad closes it once, so it must not be
    // opened twice.
    if (FindPad(id)) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return;
    auto pad = std::make_unique<Pad>();
    pad->instanceId = SDL_JoystickInstanceID(joystick);
    pad->joystick = joystick;
    const char* name = SDL_JoystickName(joystick);
    bool flightStick = SDL_JoystickGetType(joystick) == SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    pad->info = {device_ids::kFirstController + static_cast<int>(pad->instanceId),
                 flightStick ? DeviceClass::FlightStick : DeviceClass::Controller,
                 name && *name ? name : "Joystick"};
    LogInfo("[Input] joystick connected without a controller mapping: {}", pad->info.name);
    pads_.push_back(std::move(pad));
}

void InputSystem::RemovePad(SDL_JoystickID instanceId) {
    auto it =
        std::find_if(pads_.begin(), pads_.end(), [&](const auto& p) { return p->instanceId == instanceId; });
    if (it == pads_.end()) return;
    LogInfo("[Input] controller disconnected: {}", (*it)->info.name);
    if ((*it)->controller) SDL_GameControllerClose((*it)->controller);
    if ((*it)->joystick) SDL_JoystickClose((*it)->joystick);
    // This frees the state that padInputs_ may still point to from the last frame; PollEvents
    // rebuilds that list before using it again. Whatever the pad was holding goes with it.
    pads_.erase(it);
}

void InputSystem::UpdatePadAnalogs(Pad& pad) {
    // Writes every control, sticks and triggers included, so their real values must be set after
    // this loop.
    for (int c = 0; c < kControlCount; ++c) pad.state.value[c] = pad.buttons[c] ? 1.0f : 0.0f;
    // SDL's y grows downwards and ours upwards, so y is negated: a stick pushed fully up reads -1
    // and becomes LeftStickUp = 1.
    glm::vec2 left =
        ApplyRadialDeadZone({pad.axes[0], -pad.axes[1]}, settings_.stickDeadZone, settings_.stickOuterZone);
    pad.state.SetStick(true, left.x, left.y);
    if (pad.joystick) return;  // generic joysticks: only the first stick is known
    glm::vec2 right =
        ApplyRadialDeadZone({pad.axes[2], -pad.axes[3]}, settings_.stickDeadZone, settings_.stickOuterZone);
    pad.state.SetStick(false, right.x, right.y);
    pad.state.Set(Control::LeftTrigger,
                  ApplyAxisDeadZone(std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]),
                                    settings_.triggerDeadZone, 1.0f));
    pad.state.Set(Control::RightTrigger,
                  ApplyAxisDeadZone(std::max(0.0f, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]),
                                    settings_.triggerDeadZone, 1.0f));
}

std::vector<DeviceInfo> InputSystem::ConnectedDevices() const {
    std::vector<DeviceInfo> out{kKeyboardDevice, kMouseDevice};
    // The touch device is listed when the mouse stands in for it too, next to the mouse itself.
    if (MouseStandsInForTouch() || (sdlStarted_ && SDL_GetNumTouchDevices() > 0)) out.push_back(kTouchDevice);
    for (const auto& pad : pads_) out.push_back(pad->info);
    // A playing script is listed with the class of its current line, so this entry can change as
    // the script goes on.
    if (script_) out.push_back(ScriptDevice(script_->deviceClass));
    return out;
}

// ---- bindings -----------------------------------------------------------------------------------

bool InputSystem::Rebind(std::string_view action, const Binding& binding) {
    // Saved only when the action set accepts the change; a refused one leaves the preferences
    // alone. Adding and removing a binding work the same way.
    if (!actions_.Rebind(action, binding)) return false;
    SaveBindings();
    return true;
}

bool InputSystem::AddBinding(std::string_view action, const Binding& binding) {
    if (!actions_.AddBinding(action, binding)) return false;
    SaveBindings();
    return true;
}

bool InputSystem::RemoveBinding(std::string_view action, const Binding& binding) {
    if (!actions_.RemoveBinding(action, binding)) return false;
    SaveBindings();
    return true;
}

void InputSystem::ResetBindings() {
    actions_.ResetBindings();
    SaveBindings();
}

void InputSystem::SaveBindings() {
    // Without preferences the changes last only as long as this system.
    if (!prefs_) return;
    // Players who never rebind keep no key, so better defaults in an update reach them.
    if (actions_.IsDefault())
        prefs_->DeleteKey(settings_.bindingsKey);
    else
        prefs_->SetString(settings_.bindingsKey, actions_.SaveBindings().dump());
    prefs_->Flush();
}

// ---- on-screen controls -------------------------------------------------------------------------

void InputSystem::ComponentEnabled(Component& component) {
    // Add tells whether it took the component; only one that it did not take is tried as a
    // manager. The manager enabled last is the one in use.
    if (touchControls_.Add(component)) return;
    if (auto* manager = dynamic_cast<TouchManager*>(&component)) touchManager_ = manager;
}

void InputSystem::ComponentDisabled(Component& component) {
    if (touchControls_.Remove(component)) {
        static_cast<TouchControl&>(component).Release();
    } else if (touchManager_.Get() == &component) {
        // Only the manager in use empties the slot; disabling another leaves it in place.
        touchManager_.Reset();
    }
}

TouchManager* InputSystem::GetTouchManager() const {
    return touchManager_.Get();
}

// Appends to the list without clearing it, so a caller that reuses its vector must empty it first.
void InputSystem::GetTouchControls(std::vector<TouchControl*>& out) const {
    // Destroyed ones are still listed until the end of their frame.
    touchControls_.ForEach([&](TouchControl& control) {
        if (control.IsActiveAndEnabled()) out.push_back(&control);
    });
}

void InputSystem::UpdateTouchControls() {
    // The manager goes first, so controls that get enabled or disabled in its FrameStart are
    // already counted when the list is gathered below.
    if (TouchManager* manager = touchManager_.Get(); manager && manager->IsActiveAndEnabled())
        manager->FrameStart(*this);
    touchScratch_.clear();
    GetTouchControls(touchScratch_);
    touchPad_.Clear();
    glm::vec2 stick(0.0f);
    for (TouchControl* control : touchScratch_) {
        control->ProcessPointers(pointers_, windowSize_);
        glm::vec2 v = control->StickValue();
        // The longest stick wins instead of a sum, so two sticks together cannot exceed one.
        if (glm::length(v) > glm::length(stick)) stick = v;
        std::string_view held = control->HeldAction();
        if (!held.empty()) {
            int index = actions_.IndexOf(held);
            // An action name that the set does not have is ignored.
            if (index >= 0) forcedHeld_[index] = 1;
        }
    }
    // Written as a left stick, so whatever is bound to the left stick answers to the screen as
    // well.
    touchPad_.SetStick(true, stick.x, stick.y);
}

// ---- scripts ------------------------------------------------------------------------------------

bool InputSystem::PlayScript(InputScript script, std::string& error) {
    // Everything is built in a local state first: if a name is unknown, the script already playing
    // goes on untouched.
    ScriptState state;
    for (const auto& line : script.Lines()) {
        std::vector<int> indices;
        for (const auto& name : line.held) {
            int index = actions_.IndexOf(name);
            if (index < 0) {
                std::string known;
                for (const auto& a : actions_.All()) known += (known.empty() ? "" : ", ") + a.Name();
                error = fmt::format("{}:{}: unknown action \"{}\" (known: {})", script.SourceName(),
                                    line.lineNumber, name, known);
                return false;
            }
            indices.push_back(index);
        }
        // One entry per line, empty lists included, so that the line's index finds its actions.
        state.heldIndices.push_back(std::move(indices));
    }
    state.script = std::move(script);
    // The script's seconds and frames both count from here.
    state.startTime = world_.GetTime().RealTime();
    state.startFrame = world_.GetTime().FrameCount();
    script_ = std::move(state);
    return true;
}

bool InputSystem::LoadScript(const std::string& path, std::string& error) {
    auto script = InputScript::Load(path, error);
    return script && PlayScript(std::move(*script), error);
}

void InputSystem::StopScript() {
    script_.reset();
    // A script stopped on a line with "focus": false would otherwise keep the application in the
    // background. The message goes out with the next PollEvents.
    scriptFocus_ = true;
    UpdateFocus();
}

bool InputSystem::ScriptFinished() const {
    // True once the last line has been taken up, though that line stays in force until StopScript.
    // With no script this is false.
    return script_ && script_->next >= script_->script.Lines().size();
}

bool InputSystem::ScriptLineDue(const ScriptState& state, const InputScriptLine& line) const {
    double elapsed = world_.GetTime().RealTime() - state.startTime;
    // Started at frame 120, a line with "frame": 5 is due from frame 125 on.
    long frames = static_cast<long>(world_.GetTime().FrameCount() - state.startFrame);
    // A hair of tolerance: a recorded time is a sum of frame times, replayed the same way.
    return line.time ? *line.time <= elapsed + 1e-6 : *line.frame <= frames;
}

std::optional<float> InputSystem::ScriptFrameTime() const {
    if (!script_) return std::nullopt;
    // The clocks only advance inside the frame, after its input is read, so the lines due now are
    // the ones the coming frame will apply.
    const auto& lines = script_->script.Lines();
    std::optional<float> dt;
    // Looks ahead without moving next, which is left to ApplyScript. If several due lines have a
    // "dt", the last one counts.
    for (size_t i = script_->next; i < lines.size() && ScriptLineDue(*script_, lines[i]); ++i) {
        if (lines[i].dt) dt = lines[i].dt;
    }
    return dt;
}

void InputSystem::ApplyScript() {
    if (!script_) return;
    ScriptState& s = *script_;
    const auto& lines = s.script.Lines();
    auto due = [&](const InputScriptLine& line) { return ScriptLineDue(s, line); };
    bool advanced = false;
    // A slow frame can make several lines due at once. They are taken in order, and the last stays
    // in force as current until another is due.
    while (s.next < lines.size() && due(lines[s.next])) {
        // A line overtaken within one frame still gets its presses seen in this frame.
        if (advanced) {
            for (int index : s.heldIndices[s.current]) forcedHeld_[index] = 1;
        }
        s.current = static_cast<long>(s.next++);
        advanced = true;
    }
    // Before the first line is due, the script holds nothing.
    if (s.current < 0) return;
    const InputScriptLine& line = lines[s.current];
    s.deviceClass = line.device;
    scriptPad_.SetStick(true, line.move.x, line.move.y);
    for (int index : s.heldIndices[s.current]) forcedHeld_[index] = 1;
    // Noted only when a new line starts, so between lines a real device can become the active one.
    if (advanced) NoteInput(ScriptDevice(line.device));
    if (scriptFocus_ != line.focus) {
        scriptFocus_ = line.focus;
        UpdateFocus();
    }
}

// ---- recording ----------------------------------------------------------------------------------

bool InputSystem::StartRecording(const std::string& path, std::string& error, RecordTiming timing) {
    // Opened into a new object: if the file cannot be written, a recording already running
    // continues.
    auto recording = std::make_unique<Recording>();
    recording->file.open(path, std::ios::binary | std::ios::trunc);
    if (!recording->file) {
        error = fmt::format("{}: cannot write the input recording", path);
        return false;
    }
    recording->timing = timing;
    recording->startTime = world_.GetTime().RealTime();
    recording->startFrame = world_.GetTime().FrameCount();
    recording_ = std::move(recording);
    return true;
}

void InputSystem::StopRecording() {
    recording_.reset();
}

void InputSystem::Record() {
    Recording& r = *recording_;
    nlohmann::ordered_json state;
    // The state is built without its time, so that it can be compared with the last one written.
    state["device"] = ScriptDeviceName(active_.deviceClass);
    glm::vec2 move = Move();
    state["move"] = {ExactFloatJson(move.x), ExactFloatJson(move.y)};
    nlohmann::ordered_json held = nlohmann::ordered_json::array();
    // Actions are recorded by name instead of by key, so the held list does not depend on how the
    // keys are bound.
    for (const auto& a : actions_.All()) {
        if (a.IsHeld()) held.push_back(a.Name());
    }
    state["held"] = std::move(held);
    // Written only while out of focus, so a replay pauses where the session did.
    if (!focus_) state["focus"] = false;
    std::string text = state.dump();
    const bool everyFrame = r.timing == RecordTiming::FrameTimes;
    // A line lasts until the next one, so an unchanged state needs no new line. With frame times
    // each frame is written, because each has its own length.
    if (text == r.lastLine && !everyFrame) return;
    r.lastLine = std::move(text);
    nlohmann::ordered_json line;
    if (r.timing == RecordTiming::Seconds)
        line["t"] = world_.GetTime().RealTime() - r.startTime;
    else
        line["frame"] = world_.GetTime().FrameCount() - r.startFrame;
    if (everyFrame && frameTime_) line["dt"] = ExactFloatJson(*frameTime_);
    // Each frame time is used once; a frame that was given none writes no "dt".
    frameTime_.reset();
    // The time is already in the line, and ordered JSON keeps the order of insertion, so it comes
    // first.
    for (auto& [key, value] : state.items()) line[key] = value;
    r.file << line.dump() << '\n';
    r.file.flush();  // a crash keeps what was played so far
}

}  // namespace engine
