// The platform fixture scene played by the game itself, headless, for different lengths of time:
// what each platform did is read from the objects in the dump (a marker ahead of the step rotator
// shows its facing; the switch's targets switch marker objects on).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include <glm/glm.hpp>

#include "tests/support/TempDir.h"

namespace game::test {
namespace {

struct Seen {
    bool active = false;
    glm::vec3 position{0.0f};
};

// Runs the fixture for `seconds` of 60 frames a second and returns each object by its path.
std::map<std::string, Seen> RunFor(float seconds) {
    namespace fs = std::filesystem;
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    const engine::testing::TempDir out("tavo-platform-fixture");
    const std::string dump = (out / ("dump" + std::to_string(frames) + ".json")).string();
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
        TAVO_BINARY_DIR "/tavo --headless --scene PlatformFixture --prefs :memory: --frames " +
        std::to_string(frames) + " --dump " + dump + " > " + (out / "stdout.txt").string() + " 2>&1";
    std::map<std::string, Seen> seen;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return seen;
    }
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(dump));
    for (const auto& object : report["objects"]) {
        const auto& p = object["position"];
        seen[object["path"].get<std::string>()] = {object["active"].get<bool>(),
                                                   {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}};
    }
    for (const auto& line : report["log"]) {
        const std::string text = line.get<std::string>();
        EXPECT_TRUE(text.rfind("info", 0) == 0) << text;
    }
    return seen;
}

TEST(PlatformFixture, EachPlatformIsWhereItsTimingPutsItAtEachMoment) {
    struct Moment {
        float t;
        glm::vec3 nose;   // the step rotator's marker: its facing
        bool colliderOn;  // the collapsing platform's solid collider
        float moverY;     // the mover's box, 4 up in 2 s
        bool buttonDown;  // pressed at 0 and 1 s, up again 5 s after the first press
    };
    const Moment moments[] = {
        {1.0f, {1, 0, 0}, true, 2.0f, true},    {1.6f, {1, 0, 0}, true, 3.2f, true},
        {1.7f, {1, 0, 0}, false, 3.4f, true},   {2.0f, {1, 0, 0}, false, 4.0f, true},
        {5.5f, {0, 0, -1}, false, 4.0f, false}, {6.6f, {0, 0, -1}, false, 4.0f, false},
        {6.7f, {0, 0, -1}, true, 4.0f, false},  {9.0f, {-1, 0, 0}, true, 4.0f, false},
        {12.5f, {0, 0, 1}, true, 4.0f, false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE("at " + std::to_string(m.t) + " s");
        auto seen = RunFor(m.t);
        ASSERT_TRUE(seen.count("StepRotator/Nose"));
        EXPECT_LT(glm::distance(seen["StepRotator/Nose"].position, m.nose), 0.02f);
        EXPECT_EQ(seen["Collapsing/Collider"].active, m.colliderOn);
        EXPECT_NEAR(seen["MoverHolder/MovedBox"].position.y, m.moverY, 0.05f);
        EXPECT_NEAR(seen["Switch/Button_Mesh"].position.y, m.buttonDown ? 0.55f - 0.7f : 0.55f, 1e-3f);
        EXPECT_TRUE(seen["OnePress"].active) << "the first press sent its message";
        EXPECT_FALSE(seen["TwoPressesShown"].active) << "the second press, while sunk, sent nothing";
    }
}

TEST(PlatformFixture, TheShuttleRestsASecondAtEachEnd) {
    // 2 s each way over 6 units, half of each rest before a leg and half after it.
    struct Moment {
        float t;
        float z;
    };
    for (const Moment& m : {Moment{0.1f, 0}, Moment{0.45f, 0}, Moment{1.5f, 3}, Moment{2.55f, 6},
                            Moment{3.45f, 6}, Moment{4.5f, 3}, Moment{5.55f, 0}, Moment{6.45f, 0}}) {
        auto seen = RunFor(m.t);
        EXPECT_NEAR(seen["Shuttle"].position.z, m.z, 0.03f) << "at " << m.t << " s";
    }
}

TEST(PlatformFixture, AFerryStartsTwoPreStepsAlongItsPath) {
    auto seen = RunFor(1.0f / 60.0f);
    EXPECT_NEAR(seen["Ferry"].position.z, 6.0f, 0.1f) << "2 pre-steps of 3 units before its first move";
}

}  // namespace
}  // namespace game::test
