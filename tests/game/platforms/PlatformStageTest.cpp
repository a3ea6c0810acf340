// The platform stage as the heroine meets it: put on each kind of platform, she is carried along
// (or round) and stays where she stood on it; the collapsing bridge drops her once it has broken,
// and the metal switch brings the gliding bridge.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "game/triggers/TavoSwitchMetal.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {
namespace {

class PlatformStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        ASSERT_NE(stage.Player(), nullptr);
        Run(2.0f);  // the scene transition reveals the stage
    }
    void TearDown() override {
        EXPECT_TRUE(stage.Problems().empty()) << ::testing::PrintToString(stage.Problems());
    }

    engine::Object* Get(const std::string& path) { return stage.Get(path); }
    void Run(float seconds) { stage.Run(seconds); }
    glm::vec3 Feet() const { return stage.Feet(); }
    // Puts her on the platform's walking surface, `offset` from its middle in its own axes.
    void PutOn(engine::Object* platform, glm::vec3 offset = glm::vec3(0.0f)) {
        stage.Teleport(platform->GetTransform().TransformPoint(offset) + glm::vec3(0, 0.05f, 0));
        Run(0.3f);  // settle
    }
    // Where she stands in the platform's own space.
    glm::vec3 OnPlatform(engine::Object* platform) const {
        return platform->GetTransform().InverseTransformPoint(Feet());
    }

    tavo::test::HeadlessStage stage{{.scene = "PlatformStage"}};
};

TEST_F(PlatformStageTest, EveryKindOfPlatformCarriesHerWithoutSlidingOff) {
    struct Case {
        const char* platform;  // the object whose origin is the middle of the walking surface
        glm::vec3 offset;
        float seconds;
        float minTravel;  // how far the platform takes her in the world meanwhile
    };
    const Case cases[] = {
        {"Shuttle", {0, 0, 0}, 5.0f, 2.0f},
        {"FerryA", {0.5f, 0, 0}, 5.0f, 4.0f},
        {"Tilter/Board", {1.2f, 0, 1.5f}, 4.0f, 0.0f},
        {"Turntable", {1.5f, 0, 0}, 4.0f, 2.0f},
        {"StepBridge", {0, 0, 2.5f}, 7.0f, 2.0f},
        {"Swing/Seat", {0, 0, 0}, 5.0f, 3.0f},
        {"Piston", {0, 0, 0}, 6.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::Object* platform = Get(c.platform);
        PutOn(platform, c.offset);
        const glm::vec3 start = Feet();
        const glm::vec3 startOn = OnPlatform(platform);
        float travel = 0.0f;
        for (int i = 0, n = static_cast<int>(c.seconds / 0.1f); i < n; ++i) {
            Run(0.1f);
            travel = std::max(travel, glm::distance(Feet(), start));
            const glm::vec3 on = OnPlatform(platform);
            ASSERT_LT(glm::distance(glm::vec2(on.x, on.z), glm::vec2(startOn.x, startOn.z)), 0.35f)
                << "slid off at " << i * 0.1f << " s: " << on.x << ", " << on.y << ", " << on.z;
            ASSERT_NEAR(on.y, startOn.y, 0.3f) << "left the surface at " << i * 0.1f << " s";
        }
        EXPECT_GE(travel, c.minTravel) << "the platform carried her";
    }
}

TEST_F(PlatformStageTest, TheCollapsingBridgeHoldsHerUntilAMomentAfterItBreaks) {
    engine::Object* slab = Get("Collapse1");
    PutOn(slab);  // the sensor on top starts the collapse as she lands
    const float top = Feet().y;
    Run(1.25f);  // 1.55 s after the trigger (0.3 s went on settling): broken at 1.5 s
    EXPECT_FALSE(Get("Collapse1/Broken")->ActiveSelf());
    EXPECT_TRUE(Get("Collapse1/BreakEffect")->ActiveSelf());
    EXPECT_NEAR(Feet().y, top, 0.05f) << "still standing as it visibly breaks";
    Run(0.8f);
    EXPECT_LT(Feet().y, top - 1.0f) << "falling once its collider has gone";
    Run(4.7f);
    EXPECT_TRUE(Get("Collapse1/Collider")->ActiveSelf()) << "back 6.65 s after the trigger";
    EXPECT_TRUE(Get("Collapse1/Intact")->ActiveSelf());
}

TEST_F(PlatformStageTest, LandingOnTheMetalSwitchBringsTheGlidingBridge) {
    engine::Object* sw = Get("MetalSwitch");
    engine::Object* button = Get("MetalSwitch/Button_Mesh");
    const float up = button->GetTransform().Position().y;
    engine::Object* glide = Get("Glide");
    const glm::vec3 spot = Get("GlideSpot")->GetTransform().Position();
    stage.Teleport(sw->GetTransform().Position() + glm::vec3(0, 2.5f, 0));
    Run(1.0f);
    EXPECT_FALSE(sw->GetComponent<TavoSwitchMetal>()->IsReady()) << "pressed by the landing";
    EXPECT_NEAR(button->GetTransform().Position().y, up - 0.7f, 1e-4f);
    PutOn(glide);
    Run(4.0f);
    EXPECT_LT(glm::distance(glide->GetTransform().Position(), spot), 1e-3f) << "the bridge has arrived";
    EXPECT_LT(glm::distance(glm::vec2(Feet().x, Feet().z), glm::vec2(spot.x, spot.z)), 0.4f)
        << "with her on it";
    Run(1.0f);
    EXPECT_NEAR(button->GetTransform().Position().y, up, 1e-4f) << "popped up 5 s after the press";
}

}  // namespace
}  // namespace game::test
