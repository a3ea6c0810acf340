#include "game/player/TavoLandingSquash.h"

#include <gtest/gtest.h>

#include "HeroineStage.h"

namespace game::test {
namespace {

// Drops her from `height` onto flat ground and records the lowest and the final height of her
// figure's scale.
struct Landing {
    float lowest = 1.0f;
    glm::vec3 after{0.0f};
};

Landing DropFrom(float height) {
    HeroineStage stage(glm::vec3(0.0f, height, 0.0f));
    auto* squash = stage.player->AddComponent<TavoLandingSquash>();
    Landing out;
    for (int i = 0; i < 120; ++i) {
        stage.Frame();
        out.lowest = std::min(out.lowest, stage.leaner->GetTransform().LocalScale().y);
    }
    EXPECT_EQ(squash->Progress(), 0.0f) << "the squash is over";
    out.after = stage.leaner->GetTransform().LocalScale();
    return out;
}

TEST(LandingSquash, AHardLandingSquashesTheFigureAndLeavesItAsItWas) {
    const Landing hard = DropFrom(6.0f);
    EXPECT_LT(hard.lowest, 0.9f);
    EXPECT_EQ(hard.after, glm::vec3(1.0f)) << "exactly back, no drift";
}

TEST(LandingSquash, AStepDownIsNoLanding) {
    const Landing soft = DropFrom(0.15f);
    EXPECT_EQ(soft.lowest, 1.0f);
}

}  // namespace
}  // namespace game::test
