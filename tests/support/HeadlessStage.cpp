#include "HeadlessStage.h"

#include <cmath>

#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/main/GameSetup.h"

namespace tavo::test {

HeadlessStage::HeadlessStage(StageOptions options) : options_(std::move(options)) {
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
}

double HeadlessStage::Now() const {
    return app_->GetWorld().GetTime().GameTime();
}

void HeadlessStage::Frame() {
    app_->GetWorld().Step(options_.dt);
}

void HeadlessStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessStage::Run(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / options_.dt)));
}

bool HeadlessStage::RunUntil(const std::function<bool()>& done, double seconds) {
    for (long i = 0, n = std::lround(seconds / options_.dt); i < n; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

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

}  // namespace tavo::test
