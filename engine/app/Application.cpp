/*
 * Builds the world and its systems from the command line, runs the frame loop and writes the
 * requested outputs. Init has to succeed before Run, which uses the world, content and preferences
 * without checking them. Run loads the first scene and hands over to a headless or a windowed
 * loop; both step the world by FrameTime and append to the trace through AfterFrame. Log lines are
 * collected from construction on, so the dump written at the end, or when the first scene cannot
 * start, also covers start-up.
 */
#include "engine/app/Application.h"

#include <signal.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/anim/AnimContent.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/input/DefaultActions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RegisterInputTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Font.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/render/Window.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/RegisterVideoTypes.h"

#include <SDL.h>
#include "engine/prefs/PreferencesStore.h"

namespace engine {
namespace {

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// The dump asks for the facing; the per-frame trace leaves it out.
nlohmann::json PlayerJson(const PlayerProbe& p, bool withFacing) {
    nlohmann::json j = {
        {"position", Vec(p.position)}, {"velocity", Vec(p.velocity)}, {"grounded", p.grounded}};
    if (withFacing) j["facing"] = Vec(p.facing);
    return j;
}

// Once this many lines are held, later ones are left out of the dump, so it keeps the earliest
// part of the log and a long run cannot grow it without limit.
constexpr size_t kMaxDumpedLogLines = 5000;

// The stop signal received, 0 while none. Set by the handler, read by the frame loops, so the
// frame in progress ends and the run exits the way it does at its last frame.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    // Storing a sig_atomic_t is about all a signal handler may portably do; logging and cleanup
    // wait for Run.
    gStopSignal = signal;
}

// SIGINT and SIGTERM stop the loop for the length of a run, windowed or headless alike (SDL's own
// handlers, which would turn them into a window close, are replaced while it lasts).
class StopSignals {
  public:
    StopSignals() {
        // A signal left over from an earlier run must not end this one before its first frame.
        gStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    // Putting the previous handlers back means a signal after the loop acts as it did before the
    // run.
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

bool StopRequested() {
    return gStopSignal != 0;
}

// Output files may name folders that do not exist yet: they are made, as for screenshots.
void MakeParentFolder(const std::string& file) {
    const std::filesystem::path path(file);
    // A failure here is not reported: opening the file fails next, and the caller reports that. A
    // bare file name has no parent, so nothing is made.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
}

}  // namespace

Application::Application(CommandLine options) : options_(std::move(options)) {
    // The sink captures `this`, so it has to be removed before the object goes away.
    logSink_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        if (logLines_.size() < kMaxDumpedLogLines)
            logLines_.push_back(std::string(LogLevelName(level)) + ": " + std::string(message));
    });
}

Application::~Application() {
    // The world goes first: components may still log or flush while they are destroyed; then the
    // GL context its renderer drew with.
    if (world_ && window_) {
        // The interface's graphics are released while the window, and with it the GL context,
        // still exists.
        if (auto* ui = UiSystem::Of(*world_)) ui->ReleaseGraphics();
    }
    world_.reset();
    window_.reset();
    audioDevice_.reset();
    // Removed last, so messages logged during the teardown above still reach a live logLines_.
    // prefs_ is destroyed after this body, so it outlives the input system that was given a
    // pointer to it.
    Log::RemoveSink(logSink_);
}

bool Application::Init() {
    // Everything that can refuse the options is checked before anything is written.
    if (auto refusal = options_.Refusal()) {
        LogError("[App] {}", *refusal);
        return false;
    }
    if (!options_.input.empty()) {
        std::string error;
        script_ = InputScript::Load(options_.input, error);
        if (!script_) {
            LogError("[App] cannot play the input script: {}", error);
            return false;
        }
        // The actions are the input system's defaults, whatever the player rebound.
        const ActionSet known = actions::MakeDefaultActionSet();
        // Checking every held name up front refuses a misspelt action with its line number, before
        // any system is installed.
        for (const InputScriptLine& line : script_->Lines()) {
            for (const std::string& name : line.held) {
                if (known.IndexOf(name) >= 0) continue;
                LogError("[App] cannot play the input script: {}:{}: unknown action \"{}\"", options_.input,
                         line.lineNumber, name);
                return false;
            }
        }
    }
    std::filesystem::path root =
        options_.content.empty() ? ContentLibrary::DefaultRoot() : std::filesystem::path(options_.content);
    if (!std::filesystem::is_directory(root / "scenes")) {
        LogError("[App] no content at {} (expected a scenes folder)", root.string());
        return false;
    }
    std::string prefsPath = options_.prefs.empty() ? PreferencesStore::DefaultPath() : options_.prefs;
    prefs_ = std::make_unique<PreferencesStore>(prefsPath);
    if (prefs_->IsRefused()) return false;  // the store has said why, and left the file alone

    world_ = std::make_unique<World>();
    // The library comes first because the time step below and InstallSystems read the project
    // settings from it. The world owns it; content_ only points to it.
    content_ = world_->AddSystem<ContentLibrary>(root);
    world_->SetSceneSource(content_);
    world_->GetTime().SetFixedDeltaTime(content_->Project().FixedTimestep());
    // Seeded before the systems are installed and a scene is loaded, so with a given seed their
    // draws from this generator start from the same state.
    if (options_.seed) world_->GetRandom().Seed(*options_.seed);
    if (!InstallSystems()) return false;

    // Opened after the other checks, so a refused start leaves no empty trace behind.
    if (!options_.trace.empty()) {
        MakeParentFolder(options_.trace);
        trace_.open(options_.trace);
        if (!trace_) {
            LogError("[App] cannot write the trace to {}", options_.trace);
            return false;
        }
    }
    return true;
}

// Kept apart from Init. The types have to be registered before Run loads a scene that names them.
void Application::RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterVideoTypes();
}

// Needs content_, prefs_ and the loaded script, so Init calls it after creating them. False means
// the reason has been logged.
bool Application::InstallSystems() {
    const std::filesystem::path& root = content_->Root();
    // The world's content library answers the world's lookups; this covers the ones made without it.
    SetDefaultContentRoot(root);
    // Headless runs have no sound card by definition; sources still keep their play state and time.
    audioDevice_ = options_.headless ? AudioDevice::OpenSilent() : AudioDevice::OpenDefault();

    InputSettings inputSettings;
    // Headless runs take no input through SDL; a script can still drive the actions.
    inputSettings.useSdl = !options_.headless;
    inputSettings.mappingFile = (root / "gamecontrollerdb.txt").string();
    auto* input = world_->AddSystem<InputSystem>(*world_, inputSettings, prefs_.get());
    std::string error;
    if (script_ && !input->PlayScript(std::move(*script_), error)) {
        LogError("[App] cannot play the input script: {}", error);
        return false;
    }
    // The script has been moved into the input system, so the emptied holder is dropped.
    script_.reset();
    if (!options_.record.empty()) {
        MakeParentFolder(options_.record);
        // Every frame with its length, so the session replays exactly, windowed or headless.
        if (!input->StartRecording(options_.record, error, RecordTiming::FrameTimes)) {
            LogError("[App] cannot record input: {}", error);
            return false;
        }
    }

    auto* physics = world_->AddSystem<PhysicsSystem>(*world_);
    const auto& layers = content_->Project().LayerNames();
    // The position in the list is the layer number, so empty names are skipped without closing the
    // gap: in "A", "", "B" the last one names layer 2.
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].empty()) physics->SetLayerName(static_cast<int>(i), layers[i]);
    }
    physics->LoadSettings(content_->Project().Section("physics"));
    world_->AddSystem<AnimationSystem>(*world_);
    world_->AddSystem<AudioSystem>(*world_);
    world_->AddSystem<VisibilitySystem>(*world_);
    UiSettings uiSettings;
    uiSettings.contentRoot = root;
    uiSettings.systemFontFolders = FontLibrary::SystemFoldersFromSettings(content_->Project().Section("ui"));
    // 3D text finds its faces where the interface finds its own.
    Font::SetSearchFolders(FontLibrary::DefaultSearchFolders(root, uiSettings.systemFontFolders));
    uiSettings.screenSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    auto* ui = world_->AddSystem<UiSystem>(*world_, uiSettings);
    // Headless setup ends here with window_ and render_ null, so code that uses them must run on
    // the windowed path only.
    if (options_.headless) return true;

    WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    // A frame-rate cap of our own replaces the display's pacing.
    windowOptions.vsync = !options_.maxFps;
    window_ = Window::Create(windowOptions, &error);
    if (!window_) {
        LogError("[App] no window: {} (try --headless)", error);
        return false;
    }
    // The render system takes the window by reference, so the window must exist first and outlive
    // it; the destructor keeps to that order.
    render_ = world_->AddSystem<RenderSystem>(*world_, *window_);
    render_->SetRenderScale(options_.renderScale);
    // The overlay may hold the plain `ui` pointer because the world owns both systems.
    render_->AddOverlay([ui](int width, int height) { ui->Draw(width, height); });
    input->AddEventListener([this](const SDL_Event& event) { HandleWindowEvent(event); });
    return true;
}

void Application::HandleWindowEvent(const SDL_Event& event) {
    window_->HandleEvent(event);
    // Closing only asks the world to quit. The loop sees it at its next check, so the current
    // frame still finishes.
    if (event.type == SDL_QUIT || window_->CloseRequested()) world_->Quit();
    // A held key sends repeated key-down events; without this test, holding F4 or F11 would toggle
    // back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    switch (event.key.keysym.sym) {
        case SDLK_F3:
            render_->ToggleDevOverlay();
            break;
        case SDLK_F4:
            showColliders_ = !showColliders_;
            break;
        case SDLK_F11:
            window_->ToggleFullscreen();
            break;
        case SDLK_F12:
            if (auto path = render_->SaveSupersampledScreenshot())
                LogInfo("[App] screenshot saved to {}", path->string());
            break;
        default:
            break;
    }
}

// Called before the world steps, so the lines show the colliders as the previous frame left them.
void Application::DrawColliders() {
    auto* physics = world_->GetSystem<PhysicsSystem>();
    auto* draw = DebugDraw::Of(*world_);
    if (!showColliders_ || !physics || !draw) return;
    // The list is a member, so its storage is reused from frame to frame.
    colliderLines_.clear();
    physics->DebugLines(colliderLines_);
    for (const DebugLine& line : colliderLines_) draw->DrawLine(line.from, line.to, line.color);
}

// `fill` runs when the dump is built, not here, so it must stay callable until Run returns and
// reports the state at that time.
void Application::SetDumpSection(std::string key, std::function<nlohmann::json()> fill) {
    dumpSections_.emplace_back(std::move(key), std::move(fill));
}

void Application::SetPlayerProbe(std::function<std::optional<PlayerProbe>()> probe) {
    // The probe may return nothing, for example while there is no player; "player" is then left
    // out of the trace line or dump.
    playerProbe_ = std::move(probe);
}

// The result is the exit code: 0 for a normal end, 1 when the scene, screenshot or dump fails, 128
// plus the signal number when stopped by one.
int Application::Run() {
    std::string first = options_.scene.empty() ? content_->Project().BootScene() : options_.scene;
    if (!world_->HasScene(first)) {
        LogError("[App] there is no scene named \"{}\"", first);
        // The dump is written on failure too, so its log holds the reason.
        WriteDump();
        return 1;
    }
    if (!world_->LoadSceneNow(first)) {
        WriteDump();
        return 1;
    }
    if (options_.headless && !options_.frames && !options_.trace.empty())
        LogWarning(
            "[App] headless without --frames: running until stopped (Ctrl+C), the trace growing every frame");
    int code = 0;
    {
        // The scope ends before the flush and the dump, so a second Ctrl+C during those is handled
        // as it was before the run.
        StopSignals signals;
        code = options_.headless ? RunHeadless() : RunWindowed();
        if (gStopSignal != 0) {
            LogInfo("[App] stopped by signal {} after frame {}", static_cast<int>(gStopSignal),
                    world_->GetTime().FrameCount());
            // SIGINT (2) gives 130 and SIGTERM (15) gives 143. This replaces whatever code the
            // loop returned.
            code = 128 + gStopSignal;  // as a shell reports a run ended by that signal
        }
    }
    prefs_->Flush();
    // A failed dump turns success into 1 but does not hide an earlier code such as 130.
    if (!WriteDump()) code = code == 0 ? 1 : code;
    return code;
}

// Steps by the fixed dt option without sleeping or reading a clock, so frame lengths do not depend
// on the machine's speed.
int Application::RunHeadless() {
    long frame = 0;
    // The conditions are tested between frames, so a frame that has started runs to its end.
    // Without a frame count, only a quit or a signal stops the loop.
    while (!world_->QuitRequested() && !StopRequested() && (!options_.frames || frame < *options_.frames)) {
        world_->Step(FrameTime(options_.dt));
        AfterFrame();
        ++frame;
    }
    return 0;
}

int Application::RunWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!world_->QuitRequested() && !StopRequested() && (!options_.frames || frame < *options_.frames)) {
        auto now = Clock::now();
        // Measured from start to start, so it includes the swap and the sleep of the previous
        // frame. The first one is close to 0.
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        DrawColliders();
        world_->Step(FrameTime(elapsed));
        AfterFrame();
        window_->SwapBuffers();
        ++frame;
        // Vsync usually paces the loop; this keeps it near the target rate where it does not.
        int fps = options_.maxFps ? *options_.maxFps
                                  : (world_->TargetFrameRate() > 0 ? world_->TargetFrameRate() : 60);
        // Only the frame-rate option can get here with 0 or less, since a world target that is not
        // positive falls back to 60.
        if (fps <= 0) continue;  // uncapped
        // Counted from the frame's start, so work time is included: at 60 fps the next frame is
        // due after 16666 microseconds, and 5 ms of work leaves a sleep until about 15.7 ms.
        auto next = now + std::chrono::microseconds(1000000 / fps);
        // Sleeping can overrun, so the wake-up is set 1 ms early, and a remainder under 2 ms is
        // not slept at all.
        if (Clock::now() < next - std::chrono::milliseconds(2))
            std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
    }
    // Taken after the loop, so it shows the last frame, also when a signal ended the run.
    if (!options_.screenshot.empty()) {
        if (!render_->SaveScreenshot(options_.screenshot)) {
            LogError("[App] cannot write the screenshot to {}", options_.screenshot);
            return 1;
        }
    }
    return 0;
}

float Application::FrameTime(float measured) {
    auto* input = world_->GetSystem<InputSystem>();
    if (!input) return measured;
    // A replayed recording brings its own frame times; a recording keeps whichever is used.
    const float frameTime = input->ScriptFrameTime().value_or(measured);
    // Called before the world steps, so the input system knows the length of the frame it is about
    // to handle.
    input->SetFrameTime(frameTime);
    return frameTime;
}

void Application::AfterFrame() {
    // One compact JSON object per line, so a trace cut short can still be read line by line.
    if (trace_.is_open()) trace_ << BuildTraceLine().dump() << '\n';
}

nlohmann::json Application::BuildTraceLine() const {
    const Time& time = world_->GetTime();
    nlohmann::json line = {{"frame", time.FrameCount()},
                           {"t", time.RealTime()},
                           {"timeScale", time.TimeScale()},
                           {"scene", world_->ActiveScene() ? world_->ActiveScene()->Name() : ""}};
    if (playerProbe_) {
        if (auto p = playerProbe_()) line["player"] = PlayerJson(*p, false);
    }
    return line;
}

nlohmann::json Application::BuildDump() const {
    nlohmann::json dump;
    dump["scene"] = world_->ActiveScene() ? world_->ActiveScene()->Name() : "";
    dump["sceneLoads"] = world_->SceneLoadHistory();
    // Sections come after "scene" and "sceneLoads" and can replace them, while "prefs", "objects"
    // and "log" are set later and replace a section of the same name. Of two sections with one
    // key, the later wins.
    for (const auto& [key, fill] : dumpSections_) dump[key] = fill();
    // Readers find "global" in each dump, as an empty object if no section supplied it.
    if (!dump.contains("global")) dump["global"] = nlohmann::json::object();

    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : prefs_->Entries()) {
        switch (value.type) {
            case PrefType::Int:
                prefs[key] = value.i;
                break;
            case PrefType::Float:
                prefs[key] = value.f;
                break;
            case PrefType::String:
                prefs[key] = value.s;
                break;
        }
    }
    dump["prefs"] = prefs;
    if (playerProbe_) {
        if (auto p = playerProbe_()) dump["player"] = PlayerJson(*p, true);
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& object : world_->AllObjects()) {
        // Destroyed objects, those without a scene and the contents of the template scene are not
        // part of the running game, so they are not listed.
        if (object->IsDestroyed() || !object->GetScene() || object->GetScene() == &world_->TemplateScene())
            continue;
        if (object->Name().empty()) continue;
        objects.push_back({{"path", object->Path()},
                           {"active", object->ActiveInHierarchy()},
                           {"position", Vec(object->GetTransform().Position())}});
    }
    dump["objects"] = objects;
    // Copied last, so messages logged while the sections above were filled are included.
    dump["log"] = logLines_;
    return dump;
}

bool Application::WriteDump() const {
    // No dump requested counts as success, so Run keeps its exit code.
    if (options_.dump.empty()) return true;
    MakeParentFolder(options_.dump);
    std::ofstream out(options_.dump);
    // If the file did not open, the dump is not built, and the check below reports the failed
    // stream.
    if (out) out << BuildDump().dump(2) << '\n';
    if (!out) {
        LogError("[App] cannot write the dump to {}", options_.dump);
        return false;
    }
    return true;
}

}  // namespace engine
