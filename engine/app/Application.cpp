#include "engine/app/Application.h"

#include <chrono>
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
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <SDL.h>
#include "engine/prefs/PreferencesStore.h"

namespace engine {
namespace {

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json PlayerJson(const PlayerProbe& p, bool withFacing) {
    nlohmann::json j = {
        {"position", Vec(p.position)}, {"velocity", Vec(p.velocity)}, {"grounded", p.grounded}};
    if (withFacing) j["facing"] = Vec(p.facing);
    return j;
}

constexpr size_t kMaxDumpedLogLines = 5000;

}  // namespace

Application::Application(CommandLine options) : options_(std::move(options)) {
    logSink_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        if (logLines_.size() < kMaxDumpedLogLines)
            logLines_.push_back(std::string(LogLevelName(level)) + ": " + std::string(message));
    });
}

Application::~Application() {
    // The world goes first: components may still log or flush while they are destroyed; then the
    // GL context its renderer drew with.
    if (world_ && window_) {
        if (auto* ui = UiSystem::Of(*world_)) ui->ReleaseGraphics();
    }
    world_.reset();
    window_.reset();
    audioDevice_.reset();
    Log::RemoveSink(logSink_);
}

bool Application::Init() {
    std::filesystem::path root =
        options_.content.empty() ? ContentLibrary::DefaultRoot() : std::filesystem::path(options_.content);
    if (!std::filesystem::is_directory(root / "scenes")) {
        LogError("[App] no content at {} (expected a scenes folder)", root.string());
        return false;
    }
    std::string prefsPath = options_.prefs.empty() ? PreferencesStore::DefaultPath() : options_.prefs;
    prefs_ = std::make_unique<PreferencesStore>(prefsPath);

    world_ = std::make_unique<World>();
    content_ = world_->AddSystem<ContentLibrary>(root);
    world_->SetSceneSource(content_);
    world_->GetTime().SetFixedDeltaTime(content_->Project().FixedTimestep());
    if (options_.seed) world_->GetRandom().Seed(*options_.seed);
    if (!InstallSystems()) return false;

    if (!options_.trace.empty()) {
        trace_.open(options_.trace);
        if (!trace_) {
            LogError("[App] cannot write the trace to {}", options_.trace);
            return false;
        }
    }
    return true;
}

void Application::RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterUiTypes();
}

bool Application::InstallSystems() {
    const std::filesystem::path& root = content_->Root();
    // The world's content library answers the world's lookups; this covers the ones made without it.
    SetDefaultContentRoot(root);
    // Headless runs have no sound card by definition; sources still keep their play state and time.
    audioDevice_ = options_.headless ? AudioDevice::OpenSilent() : AudioDevice::OpenDefault();

    InputSettings inputSettings;
    inputSettings.useSdl = !options_.headless;
    inputSettings.mappingFile = (root / "gamecontrollerdb.txt").string();
    auto* input = world_->AddSystem<InputSystem>(*world_, inputSettings, prefs_.get());
    std::string error;
    if (!options_.input.empty() && !input->LoadScript(options_.input, error)) {
        LogError("[App] cannot play the input script: {}", error);
        return false;
    }
    if (!options_.record.empty() && !input->StartRecording(options_.record, error)) {
        LogError("[App] cannot record input: {}", error);
        return false;
    }

    auto* physics = world_->AddSystem<PhysicsSystem>(*world_);
    const auto& layers = content_->Project().LayerNames();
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
    uiSettings.screenSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    auto* ui = world_->AddSystem<UiSystem>(*world_, uiSettings);
    if (options_.headless) return true;

    WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    window_ = Window::Create(windowOptions, &error);
    if (!window_) {
        LogError("[App] no window: {} (try --headless)", error);
        return false;
    }
    render_ = world_->AddSystem<RenderSystem>(*world_, *window_);
    render_->AddOverlay([ui](int width, int height) { ui->Draw(width, height); });
    input->AddEventListener([this](const SDL_Event& event) { HandleWindowEvent(event); });
    return true;
}

void Application::HandleWindowEvent(const SDL_Event& event) {
    window_->HandleEvent(event);
    if (event.type == SDL_QUIT || window_->CloseRequested()) world_->Quit();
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

void Application::DrawColliders() {
    auto* physics = world_->GetSystem<PhysicsSystem>();
    auto* draw = DebugDraw::Of(*world_);
    if (!showColliders_ || !physics || !draw) return;
    colliderLines_.clear();
    physics->DebugLines(colliderLines_);
    for (const DebugLine& line : colliderLines_) draw->DrawLine(line.from, line.to, line.color);
}

void Application::SetDumpSection(std::string key, std::function<nlohmann::json()> fill) {
    dumpSections_.emplace_back(std::move(key), std::move(fill));
}

void Application::SetPlayerProbe(std::function<std::optional<PlayerProbe>()> probe) {
    playerProbe_ = std::move(probe);
}

int Application::Run() {
    std::string first = options_.scene.empty() ? content_->Project().BootScene() : options_.scene;
    if (!world_->HasScene(first)) {
        LogError("[App] there is no scene named \"{}\"", first);
        WriteDump();
        return 1;
    }
    if (!world_->LoadSceneNow(first)) {
        WriteDump();
        return 1;
    }
    if (options_.headless && !options_.screenshot.empty()) {
        LogError(
            "[App] --screenshot needs rendering; leave out --headless (SDL_VIDEODRIVER=offscreen works "
            "without a display)");
        return 2;
    }
    int code = options_.headless ? RunHeadless() : RunWindowed();
    prefs_->Flush();
    if (!WriteDump()) code = code == 0 ? 1 : code;
    return code;
}

int Application::RunHeadless() {
    long frame = 0;
    while (!world_->QuitRequested() && (!options_.frames || frame < *options_.frames)) {
        world_->Step(options_.dt);
        AfterFrame();
        ++frame;
    }
    return 0;
}

int Application::RunWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!world_->QuitRequested() && (!options_.frames || frame < *options_.frames)) {
        auto now = Clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        DrawColliders();
        world_->Step(elapsed);
        AfterFrame();
        window_->SwapBuffers();
        ++frame;
        // Vsync usually paces the loop; this keeps it near the target rate where it does not.
        int fps = world_->TargetFrameRate() > 0 ? world_->TargetFrameRate() : 60;
        auto next = now + std::chrono::microseconds(1000000 / fps);
        if (Clock::now() < next - std::chrono::milliseconds(2))
            std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
    }
    if (!options_.screenshot.empty()) {
        if (!render_->SaveScreenshot(options_.screenshot)) {
            LogError("[App] cannot write the screenshot to {}", options_.screenshot);
            return 1;
        }
    }
    return 0;
}

void Application::AfterFrame() {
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
    for (const auto& [key, fill] : dumpSections_) dump[key] = fill();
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
        if (object->IsDestroyed() || !object->GetScene() || object->GetScene() == &world_->TemplateScene())
            continue;
        if (object->Name().empty()) continue;
        objects.push_back({{"path", object->Path()},
                           {"active", object->ActiveInHierarchy()},
                           {"position", Vec(object->GetTransform().Position())}});
    }
    dump["objects"] = objects;
    dump["log"] = logLines_;
    return dump;
}

bool Application::WriteDump() const {
    if (options_.dump.empty()) return true;
    std::ofstream out(options_.dump);
    if (out) out << BuildDump().dump(2) << '\n';
    if (!out) {
        LogError("[App] cannot write the dump to {}", options_.dump);
        return false;
    }
    return true;
}

}  // namespace engine
