#pragma once
// The input system: every device, the actions and the on-screen controls, worked out once at the
// start of each frame.
//
// Each frame (PollEvents) it drains SDL's event queue, hands every event to the registered
// listeners (the window handles resize and quit there), updates the devices, applies a playing
// input script, lets the touch manager and the on-screen controls take their fingers, evaluates
// every action once (held, pressed and released this frame) and notes the active device: the
// last one that gave input. Reading actions never changes them.
//
// Devices: the keyboard, the mouse, game controllers through SDL's game-controller API (plugged
// and unplugged at any time; SDL's mapping database plus content/gamecontrollerdb.txt when
// present), other joysticks with a generic layout (flight sticks get their own class), the touch
// screen (the mouse stands in for a finger on a desktop without one, a setting), a TV remote (the
// back and select keys, or a keyboard or controller flagged as one), and the scripted device.
//
// Focus: the window losing focus, or the application going to the background (Android), and a
// script line with "focus": false take the application out of focus; the window getting focus
// back, the application coming to the foreground and a later script line bring it back. Each
// change reaches every active object at the end of PollEvents as the named message
// "OnApplicationFocus" with the new state (true: focused), so a game can pause when the player
// switches away.
//
// Set-up by the application:
//   auto* input = world.AddSystem<InputSystem>(world, InputSettings{...}, &prefs);
//   input->AddEventListener([&](const SDL_Event& e) { ... window events ... });
//   if (!options.input.empty()) input->LoadScript(options.input, error);
//   if (!options.record.empty()) input->StartRecording(options.record, error);
#include <SDL.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/input/ActionSet.h"
#include "engine/input/DeviceClass.h"
#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"

namespace engine {

class World;
class PreferencesStore;
class TouchControl;
class TouchManager;

enum class MouseAsTouch {
    Never,
    Always,
    WhenNoTouchScreen,  // desktops: click and drag works the on-screen stick and buttons
};

// How a recording numbers its lines: by seconds of real time, by frame, or by frame with one line
// for every frame carrying its length (set with SetFrameTime), for replays that end bit for bit
// where the session did.
enum class RecordTiming { Seconds, Frames, FrameTimes };

struct InputSettings {
    /// Radial dead zone of the sticks (0..1 of full deflection). Larger hides worn-stick drift
    /// but makes slow walking harder.
    float stickDeadZone = 0.2f;
    /// Deflection that already reads as full (0..1). Lower reaches full speed earlier.
    float stickOuterZone = 0.95f;
    /// Dead zone of the analog triggers (0..1).
    float triggerDeadZone = 0.15f;
    /// Analog value from which an action counts as held (0..1).
    float pressThreshold = 0.5f;
    MouseAsTouch mouseAsTouch = MouseAsTouch::WhenNoTouchScreen;
    bool keyboardIsRemote = false;         ///< desktop testing: arrows, Return and Escape act as a TV remote
    std::vector<std::string> remoteNames;  ///< controllers whose name contains one of these are TV remotes
    bool useSdl = true;                    ///< false: no SDL at all (scripted input only)
    std::string mappingFile;               ///< extra controller mappings, read when the file exists
    std::string bindingsKey = "input.bindings";     ///< preferences key of the player's bindings (JSON text)
    glm::vec2 fallbackWindowSize{1280.0f, 720.0f};  ///< for mouse positions when there is no window
};

// Sent to every active object's components when the application's focus changes (a bool).
inline constexpr const char* kOnApplicationFocusMessage = "OnApplicationFocus";

class InputSystem : public System {
  public:
    explicit InputSystem(World& world, InputSettings settings = {}, PreferencesStore* prefs = nullptr);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Of(World& world);

    int Priority() const override { return -1000; }  // first: everything else reads this frame's input
    void PollEvents() override;

    // Every SDL event, in order, before the input system looks at it. Returns an id for removal.
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);

    // Actions.
    ActionSet& Actions() { return actions_; }
    const ActionSet& Actions() const { return actions_; }
    const InputAction* Action(std::string_view name) const { return actions_.Find(name); }
    bool IsHeld(std::string_view action) const;
    bool WasPressed(std::string_view action) const;
    bool WasReleased(std::string_view action) const;
    glm::vec2 Move() const { return actions_.Move(); }

    // Player bindings, kept in the preferences store (written and flushed at once).
    bool Rebind(std::string_view action, const Binding& binding);
    bool AddBinding(std::string_view action, const Binding& binding);
    bool RemoveBinding(std::string_view action, const Binding& binding);
    void ResetBindings();

    // Devices.
    const DeviceInfo& ActiveDevice() const { return active_; }
    // Whether any device gave input this frame, and which did last.
    bool AnyInputThisFrame() const { return lastInputThisFrame_.has_value(); }
    const std::optional<DeviceInfo>& LastInputThisFrame() const { return lastInputThisFrame_; }
    std::vector<DeviceInfo> ConnectedDevices() const;
    void SetKeyboardIsRemote(bool remote) { settings_.keyboardIsRemote = remote; }
    const InputSettings& Settings() const { return settings_; }
    // Whether the application has focus: its window's, in the foreground, and not out of focus by
    // the playing script.
    bool HasFocus() const { return focus_; }

    // Pointers: fingers, and the mouse (as a finger when it stands in for one).
    std::vector<Pointer>& Pointers() { return pointers_; }
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    bool MouseStandsInForTouch() const;
    // Wheel turns this frame, y positive away from the player (scroll up).
    glm::vec2 WheelDelta() const { return wheel_; }
    // The window's size in pixels, as last seen from SDL (or the fallback).
    glm::vec2 WindowSize() const { return windowSize_; }

    // On-screen controls: the enabled ones take part, and a disabled one lets go of its finger.
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;
    // The touch manager enabled last, or null.
    TouchManager* GetTouchManager() const;
    // Enabled controls in creation order (the user interface draws them).
    void GetTouchControls(std::vector<TouchControl*>& out) const;

    // Scripted input. The script's device replaces none of the others; it is one more device,
    // whose class is the line's "device". Unknown action names are an error naming the line.
    bool PlayScript(InputScript script, std::string& error);
    bool LoadScript(const std::string& path, std::string& error);
    void StopScript();
    bool IsScriptPlaying() const { return script_.has_value(); }
    // True once the last line has been reached (it then lasts for ever).
    bool ScriptFinished() const;

    // The frame time the playing script recorded for the frame about to run: the "dt" of the line
    // that comes due in it; nullopt when none does.
    std::optional<float> ScriptFrameTime() const;

    // Writes what the player does in the script format, one line per change (per frame with
    // RecordTiming::FrameTimes).
    bool StartRecording(const std::string& path, std::string& error,
                        RecordTiming timing = RecordTiming::Seconds);
    void StopRecording();
    // The length of the frame about to run, for a RecordTiming::FrameTimes recording.
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

  private:
    struct Pad;
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int64_t pointerId;
    };

    void BeginFrame();
    void HandleEvent(const SDL_Event& e);
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void HandleJoystickButton(const SDL_JoyButtonEvent& button, bool down);
    void HandleJoystickAxis(const SDL_JoyAxisEvent& axis);
    void HandleJoystickHat(const SDL_JoyHatEvent& hat);
    void HandleWindow(const SDL_WindowEvent& window);
    void SetWindowFocus(bool focused);
    void UpdateFocus();
    void TellFocus(bool focused);
    void AddController(int deviceIndex);
    void AddJoystick(int deviceIndex);
    void RemovePad(SDL_JoystickID instanceId);
    Pad* FindPad(SDL_JoystickID instanceId);
    Pad& PadForEvent(SDL_JoystickID instanceId);
    void UpdatePadAnalogs(Pad& pad);
    void ApplyScript();
    void UpdateTouchControls();
    void NoteInput(const DeviceInfo& device);
    glm::vec2 WindowSizeOf(uint32_t windowId);
    void SaveBindings();
    void Record();

    World& world_;
    InputSettings settings_;
    PreferencesStore* prefs_;
    bool sdlStarted_ = false;

    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    int nextListenerId_ = 1;

    ActionSet actions_;
    std::vector<unsigned char> forcedHeld_;
    std::vector<const PadState*> padInputs_;

    KeyboardState keyboard_;
    std::vector<std::unique_ptr<Pad>> pads_;
    PadState remotePad_;
    PadState touchPad_;
    PadState scriptPad_;
    bool mouseLeftDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    std::vector<Pointer> pointers_;
    std::vector<Finger> fingers_;
    int64_t nextFingerId_ = 1;
    glm::vec2 wheel_{0.0f};
    glm::vec2 windowSize_;

    DeviceInfo active_;
    std::optional<DeviceInfo> lastInputThisFrame_;

    bool windowFocus_ = true;
    bool scriptFocus_ = true;
    bool focus_ = true;
    // Focus changes of this frame, in order, told at the end of PollEvents: a switch away and
    // back within one frame still pauses.
    std::vector<bool> focusChanges_;

    ComponentList<TouchControl> touchControls_;
    std::vector<TouchControl*> touchScratch_;
    Ref<TouchManager> touchManager_;

    struct ScriptState {
        InputScript script;
        std::vector<std::vector<int>> heldIndices;  // per line
        size_t next = 0;                            // first line not yet applied
        long current = -1;                          // line in force
        double startTime = 0.0;
        uint64_t startFrame = 0;
        DeviceClass deviceClass = DeviceClass::Keyboard;
    };
    std::optional<ScriptState> script_;
    // Whether a line of the playing script comes due at the current clocks.
    bool ScriptLineDue(const ScriptState& state, const InputScriptLine& line) const;
    std::optional<float> frameTime_;

    struct Recording {
        std::ofstream file;
        RecordTiming timing = RecordTiming::Seconds;
        double startTime = 0.0;
        uint64_t startFrame = 0;
        std::string lastLine;  // the state part of the last line written
    };
    std::unique_ptr<Recording> recording_;
};

}  // namespace engine
