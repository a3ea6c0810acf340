#pragma once
// The executable's frame loop around one World: set-up from the command line, the window or the
// headless loop, and the reports (dump, trace) that tests and acceptance checks read.
#include <nlohmann/json_fwd.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/physics/DebugLine.h"

union SDL_Event;

namespace engine {

class AudioDevice;
class RenderSystem;
class Window;
class ContentLibrary;
class PreferencesStore;

// What the game tells the reports about its player character.
struct PlayerProbe {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 facing{0.0f, 0.0f, 1.0f};
    bool grounded = false;
};

class Application {
  public:
    explicit Application(CommandLine options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Registers every engine component type, so content files can name them.
    static void RegisterEngineTypes();
    // Opens the content, the preferences store and the systems. False (logged) on a fatal error.
    bool Init();
    // Loads the first scene and runs until the frame limit or quit; the process exit code.
    int Run();

    World& GetWorld() { return *world_; }
    PreferencesStore& Prefs() { return *prefs_; }
    ContentLibrary& Content() { return *content_; }
    const CommandLine& Options() const { return options_; }

    // A top-level entry of the dump, filled at exit ("global" for the game's state).
    void SetDumpSection(std::string key, std::function<nlohmann::json()> fill);
    // The player character's state for the trace and the dump; nullopt while there is none.
    void SetPlayerProbe(std::function<std::optional<PlayerProbe>()> probe);

    nlohmann::json BuildDump() const;
    nlohmann::json BuildTraceLine() const;

  private:
    bool InstallSystems();
    void HandleWindowEvent(const SDL_Event& event);
    void DrawColliders();
    int RunHeadless();
    int RunWindowed();
    void AfterFrame();
    // The length to run the next frame with: the replayed script's, else `measured`.
    float FrameTime(float measured);
    bool WriteDump() const;

    CommandLine options_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<Window> window_;
    RenderSystem* render_ = nullptr;
    bool showColliders_ = false;
    std::vector<DebugLine> colliderLines_;
    std::unique_ptr<World> world_;
    ContentLibrary* content_ = nullptr;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    std::function<std::optional<PlayerProbe>()> playerProbe_;
    std::vector<std::string> logLines_;
    int logSink_ = 0;
    std::ofstream trace_;
    std::optional<InputScript> script_;  // read at Init, before anything is written; played once input is up
};

}  // namespace engine
