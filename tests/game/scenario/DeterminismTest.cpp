// The whole game is reproducible: the same scene, seed and input script give the same frames byte
// for byte, and the heroine's run and jump come out the same whatever the frame rate, since her
// motion happens in fixed physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {
namespace {

using tavo::test::HeadlessStage;
using tavo::test::StageOptions;

// Settles, runs right for a second, stops, then jumps with the button held well past the apex.
constexpr const char* kRunAndJump =
    "{\"t\": 0.0, \"device\": \"gamepad\", \"move\": [0, 0], \"held\": []}\n"
    "{\"t\": 2.0, \"device\": \"gamepad\", \"move\": [1, 0], \"held\": []}\n"
    "{\"t\": 3.0, \"device\": \"gamepad\", \"move\": [0, 0], \"held\": []}\n"
    "{\"t\": 4.5, \"device\": \"gamepad\", \"move\": [0, 0], \"held\": [\"Jump\"]}\n"
    "{\"t\": 5.5, \"device\": \"gamepad\", \"move\": [0, 0], \"held\": []}\n";
constexpr double kScriptSeconds = 7.5;

// The script as a file for the stage, one per process (ctest runs the cases side by side).
struct ScriptFile {
    explicit ScriptFile(const std::string& name, const char* text)
        : path((std::filesystem::temp_directory_path() /
                ("tavo-determinism-" + name + "-" + std::to_string(getpid()) + ".jsonl"))
                   .string()) {
        std::ofstream(path) << text;
    }
    ~ScriptFile() { std::filesystem::remove(path); }
    std::string path;
};

std::vector<std::string> TraceOf(const std::string& scene, uint64_t seed, const std::string& script) {
    HeadlessStage stage({.scene = scene, .seed = seed, .inputScript = script});
    EXPECT_TRUE(stage.Ready()) << stage.Error();
    if (!stage.Ready()) return {};
    return stage.TraceFrames(static_cast<int>(kScriptSeconds * 60.0));
}

class SameRunTwice : public ::testing::TestWithParam<const char*> {};

TEST_P(SameRunTwice, GivesByteIdenticalTraces) {
    ScriptFile script(GetParam(), kRunAndJump);
    std::vector<std::string> first = TraceOf(GetParam(), 7, script.path);
    std::vector<std::string> second = TraceOf(GetParam(), 7, script.path);
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first.front().find("\"player\""), std::string::npos) << "the stage has no heroine to trace";
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frames part at " << i;
    // The script moved her: a trace that never changes proves nothing.
    EXPECT_NE(first.front().substr(first.front().find("\"player\"")),
              first.back().substr(first.back().find("\"player\"")));
}

INSTANTIATE_TEST_SUITE_P(Stages, SameRunTwice, ::testing::Values("TestStage", "TriggerStage"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// What one run of the script shows of her, read as the player would see it.
struct RunAndJump {
    float runDistance = 0.0f;  // along x, from rest to rest
    float jumpHeight = 0.0f;   // apex above the ground she jumped from
    float topSpeed = 0.0f;     // fastest horizontal speed on the way
};

RunAndJump Measure(float dt, const std::string& script) {
    RunAndJump m;
    HeadlessStage stage({.scene = "TestStage", .seed = 7, .dt = dt, .inputScript = script});
    EXPECT_TRUE(stage.Ready()) << stage.Error();
    if (!stage.Ready() || !stage.Player()) return m;
    auto position = [&] { return stage.Player()->GetTransform().Position(); };
    double start = stage.World().GetTime().RealTime();
    auto at = [&](double t) { return stage.World().GetTime().RealTime() - start >= t - 1e-6; };

    while (!at(1.9)) stage.Frame();
    float x0 = position().x;
    while (!at(4.4)) {
        stage.Frame();
        auto line = stage.TraceLine();
        if (line.contains("player")) {
            const auto& v = line["player"]["velocity"];
            m.topSpeed = std::max(m.topSpeed, std::hypot(v[0].get<float>(), v[2].get<float>()));
        }
    }
    m.runDistance = position().x - x0;
    float ground = position().y;
    float apex = ground;
    while (!at(kScriptSeconds)) {
        stage.Frame();
        apex = std::max(apex, position().y);
    }
    m.jumpHeight = apex - ground;
    return m;
}

struct FrameRate {
    const char* name;
    float dt;
};

void PrintTo(const FrameRate& rate, std::ostream* os) {
    *os << rate.name;
}

class AnyFrameRate : public ::testing::TestWithParam<FrameRate> {};

TEST_P(AnyFrameRate, RunsAsFarAndJumpsAsHighAsAtSixtyFramesASecond) {
    ScriptFile script(GetParam().name, kRunAndJump);
    RunAndJump reference = Measure(1.0f / 60.0f, script.path);
    RunAndJump m = Measure(GetParam().dt, script.path);
    ASSERT_GT(reference.runDistance, 1.0f) << "the script did not make her run";
    ASSERT_GT(reference.jumpHeight, 0.5f) << "the script did not make her jump";
    // Input reaches her at frame starts, so holding the stick for a second may cover one physics
    // step more or fewer at each end: two steps of travel at her top speed.
    const float fixedStep = 0.02f;
    EXPECT_NEAR(m.runDistance, reference.runDistance, 2.0f * fixedStep * reference.topSpeed);
    // The button is held past the apex, so the climb itself is all fixed steps; only where a step
    // lands against the apex differs.
    EXPECT_NEAR(m.jumpHeight, reference.jumpHeight, 0.02f * reference.jumpHeight);
}

INSTANTIATE_TEST_SUITE_P(Rates, AnyFrameRate,
                         ::testing::Values(FrameRate{"Fps30", 1.0f / 30.0f}, FrameRate{"Fps60", 1.0f / 60.0f},
                                           FrameRate{"Fps144", 1.0f / 144.0f}),
                         [](const ::testing::TestParamInfo<FrameRate>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game::test
