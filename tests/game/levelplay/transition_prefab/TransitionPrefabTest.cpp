// The shipped transition: its cover animation holds the scene frozen, lifts to start play, and
// comes down again to change scenes.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "tests/game/levelplay/ShippedContent.h"

namespace game::testing {
namespace {

// Loads a stage holding only the transition prefab and follows the cover's alpha against the time
// scale and the list of loaded scenes. The second prefab text given to LoadStage fills the scene
// named Next, so the change at the end lands behind a cover of its own. The frame counts run on
// from one another, so altering one moves every later check.
class TransitionPrefab : public ShippedContent {
  protected:
    void SetUp() override {
        ShippedContent::SetUp();
        engine::RegisterUiTypes();
        ASSERT_TRUE(LoadStage(R"({"prefab": "SceneTransition"})", R"({"prefab": "SceneTransition"})"));
    }
    engine::Image* Cover() {
        // Looked up on each call, because a scene change brings a new cover, and including
        // inactive ones, because a lifted cover switches itself off.
        engine::Object* cover = world.FindIncludingInactive("SceneTransition/TransitionCanvas/Cover");
        return cover ? cover->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(TransitionPrefab, TheCoverLiftsToStartPlayAndComesDownToLeave) {
    ASSERT_NE(Cover(), nullptr);
    EXPECT_EQ(Cover()->color.a, 1.0f) << "the scene starts covered";
    EXPECT_FALSE(world.FindIncludingInactive("SceneTransition/TransitionCanvas/SavingText")->ActiveSelf());

    Frames(14);  // about halfway through the half-second reveal
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    // A wide band around one half: it proves the fade is under way without fixing its exact curve.
    EXPECT_GT(Cover()->color.a, 0.25f);
    EXPECT_LT(Cover()->color.a, 0.75f);

    Frames(20);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(Cover()->GetObject().ActiveSelf()) << "a lifted cover catches no touches";

    TavoTransitionManager::Find(world)->StartTransition("Next");
    Frames(11);
    EXPECT_TRUE(Cover()->GetObject().ActiveSelf());
    EXPECT_GT(Cover()->color.a, 0.25f);
    EXPECT_LT(Cover()->color.a, 0.75f);
    // The scene must not change while the cover is only half down, or the player would see the
    // swap.
    EXPECT_EQ(world.SceneLoadHistory().back(), "Stage");

    Frames(12);
    EXPECT_EQ(world.SceneLoadHistory().back(), "Next");
    EXPECT_EQ(Cover()->color.a, 1.0f) << "the next scene starts behind its own cover";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace game::testing
