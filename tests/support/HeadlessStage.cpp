/*
 * Builds a headless application for a test, steps its world on request and puts the process-wide
 * settings back afterwards. The constructor resets the game's global state, starts the
 * application, installs the game and then loads a scene; a failure on the way is kept as text
 * instead of thrown. The frame methods all end in World::Step and differ in what ends them: a
 * frame count worked out beforehand, the game clock, or a condition. Lookups that a test cannot do
 * without throw when the object is missing.
 */
#include "HeadlessStage.h"

#include <cmath>
#include <stdexcept>

#include "engine/content/ContentLibrary.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/main/GameSetup.h"

namespace tavo::test {

// The old content root is read in the initialiser list, before the application can change it. The
// log sink goes in first so that warnings from the set-up itself are collected; it captures this,
// so it must be removed before the stage dies.
HeadlessStage::HeadlessStage(StageOptions options)
    : options_(std::move(options)), previousContentRoot_(engine::DefaultContentRoot()) {
    problemSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) problems_.emplace_back(line);
    });
    game::RegisterGameTypes();
    game::TavoGlobalVariables::ResetToInitialValues();
    game::TavoSaveSlotData::saveSlot = 0;

    engine::CommandLine line;
    line.headless = true;
    line.scene = options_.scene;
    line.seed = options_.seed;
    line.dt = options_.dt;
    line.input = options_.inputScript;
    line.slot = options_.slot;
    line.prefs = ":memory:";
    line.content = options_.content.empty() ? std::string(TAVO_SOURCE_DIR) + "/content" : options_.content;
    app_ = std::make_unique<engine::Application>(line);
    if (!app_->Init()) {
        error_ = "the application could not start (see the log)";
        return;
    }
    // Comes before the scene is loaded, so the game's hooks are in place when the scene's objects
    // arrive.
    game::InstallGame(*app_);
    if (!options_.loadScene) return;
    // As the executable's headless run starts: the named scene or the boot scene, loaded at once.
    std::string first = options_.scene.empty() ? app_->Content().Project().BootScene() : options_.scene;
    if (!app_->GetWorld().LoadSceneNow(first)) error_ = "the scene \"" + first + "\" could not be loaded";
}

HeadlessStage::~HeadlessStage() {
    // The store goes with the application; the game must not keep reaching for it.
    app_.reset();
    game::SetPlayerPrefs(nullptr);
    engine::SetDefaultContentRoot(previousContentRoot_);
    // Removed last, so warnings logged while the application shuts down still have a live list to
    // go to.
    engine::Log::RemoveSink(problemSink_);
}

double HeadlessStage::Now() const {
    return app_->GetWorld().GetTime().GameTime();
}

void HeadlessStage::Frame() {
    app_->GetWorld().Step(options_.dt);
}

// Leaves options_.dt alone, so Run and RunUntil go on counting in the stage's own frame time.
void HeadlessStage::Frame(float dt) {
    app_->GetWorld().Step(dt);
}

void HeadlessStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Rounded, not cut off: 1/60 as a float is slightly too large, so 2 seconds divide to just under
// 120 and a plain cast would run 119 frames.
void HeadlessStage::Run(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / options_.dt)));
}

// The condition is asked only after a frame, so one that already holds still costs a frame, and a
// time that rounds to no frames returns false without asking.
bool HeadlessStage::RunUntil(const std::function<bool()>& done, double seconds) {
    for (long i = 0, n = std::lround(seconds / options_.dt); i < n; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

// The clock is read again before each frame, so the frame count follows game time: 1 second at a
// dt of 0.25 takes four frames at full speed and eight at half speed.
void HeadlessStage::RunGameTime(double seconds, float dt) {
    // A hair short of the end, so a frame that lands on it to within rounding is the last.
    const double end = Now() + seconds - 1e-6;
    while (Now() < end) Frame(dt);
}

// With frozen game time only the condition can end this loop.
bool HeadlessStage::RunGameTimeUntil(const std::function<bool()>& done, double seconds, float dt) {
    const double end = Now() + seconds;
    while (Now() < end) {
        Frame(dt);
        if (done()) return true;
    }
    return false;
}

// The count must not be negative: converted to size_t it would ask reserve for an impossible size.
std::vector<std::string> HeadlessStage::TraceFrames(int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Frame();
        lines.push_back(TraceLine().dump());
    }
    return lines;
}

engine::Object* HeadlessStage::Player() const {
    return app_->GetWorld().Find("PlayerContainer/Player");
}

// Turns a missing player into an exception, so Feet and Teleport need no null check of their own.
engine::Object& HeadlessStage::Heroine() const {
    engine::Object* player = Player();
    if (!player) throw std::runtime_error("the stage has no heroine (PlayerContainer/Player)");
    return *player;
}

glm::vec3 HeadlessStage::Feet() const {
    return Heroine().GetTransform().Position();
}

void HeadlessStage::Teleport(const glm::vec3& feet) {
    auto* capsule = Heroine().GetComponent<engine::CharacterCapsule>();
    if (!capsule) throw std::runtime_error("the heroine has no CharacterCapsule");
    capsule->Teleport(feet);
}

engine::Object* HeadlessStage::Get(const std::string& path) const {
    engine::Object* object = app_->GetWorld().FindIncludingInactive(path);
    if (!object) throw std::runtime_error("no object " + path + " in the stage");
    return object;
}

}  // namespace tavo::test
