#pragma once
// A real scene run headless through the executable's own set-up: the application opens the
// content, an in-memory preferences store and every system exactly as `tavo --headless` does, the
// game hooks itself in, and the test drives the frames. For scenario tests:
//
//   tavo::test::HeadlessStage stage({.scene = "TestStage", .seed = 7});
//   ASSERT_TRUE(stage.Ready()) << stage.Error();
//   stage.Run(2.0);
//   EXPECT_TRUE(stage.Player()->...);
//
// The game's process-wide state is reset first, so stages in one test binary start alike. With
// `.loadScene = false` the stage has every system and no scene, for a stage built in code.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace tavo::test {

struct StageOptions {
    std::string scene;        // empty: the project's boot scene
    uint64_t seed = 1;        // the world's random generator
    float dt = 1.0f / 60.0f;  // seconds per frame
    std::string inputScript;  // a JSON-lines input script file, or empty
    std::optional<int> slot;  // the save slot, as --slot
    std::string content;      // empty: the repository's content folder
    bool loadScene = true;    // false: systems only, for stages built in code
};

class HeadlessStage {
  public:
    explicit HeadlessStage(StageOptions options = {});
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    // False when the content, a system or the scene could not be set up; Error() says why.
    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    engine::Application& App() { return *app_; }
    engine::World& World() { return app_->GetWorld(); }
    float FrameTime() const { return options_.dt; }
    double Now() const;  // game time

    void Frame();
    // One frame of `dt` seconds, whatever the stage's frame time.
    void Frame(float dt);
    void Frames(int count);
    // Frames for `seconds` of real time.
    void Run(double seconds);
    // Frames until `done` holds (true) or `seconds` of real time ran out (false).
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Frames of `dt` until `seconds` of game time have gone by, however many frames that takes.
    // Frozen game time never ends them: for stages whose clock the test keeps running.
    void RunGameTime(double seconds, float dt);
    // Frames of `dt` until `done` holds (true) or `seconds` of game time ran out (false).
    bool RunGameTimeUntil(const std::function<bool()>& done, double seconds, float dt);

    // Frames, each followed by its trace line as `tavo --trace` writes it.
    std::vector<std::string> TraceFrames(int count);
    nlohmann::json TraceLine() const { return app_->BuildTraceLine(); }
    nlohmann::json Dump() const { return app_->BuildDump(); }

    // "PlayerContainer/Player" when the scene has her.
    engine::Object* Player() const;
    // Where her feet are, and a move there without a sweep (her capsule's teleport). Both need her.
    glm::vec3 Feet() const;
    void Teleport(const glm::vec3& feet);

    // The object at `path`, active or not. A renamed object throws, failing the test that needs it
    // rather than crashing the run.
    engine::Object* Get(const std::string& path) const;

    // The warnings and errors logged since the stage began: a wiring mistake reports itself.
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    engine::Object& Heroine() const;

    StageOptions options_;
    // The application points lookups without a world at its content; a stage on a folder of its
    // own (soon deleted) must not leave them there for the next test.
    std::filesystem::path previousContentRoot_;
    std::vector<std::string> problems_;
    int problemSink_ = 0;
    std::unique_ptr<engine::Application> app_;
    std::string error_;
};

}  // namespace tavo::test
