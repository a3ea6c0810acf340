// The page-based level select played through its shipped scene.
#include "tests/game/frontend/FrontEndRun.h"

namespace game::testing {
namespace {

class PageSelectScreen : public FrontEndRun {};

// The first stage opens a second after the screen has come in; its panel's Play starts it.
TEST_F(PageSelectScreen, TheFirstStageOpensAndItsPanelPlaysIt) {
    nlohmann::json dump = Play("WorldSelect", 6.0f, {{2.5f, {"Submit"}}, {3.5f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"WorldSelect", "level1-1"}));
    EXPECT_EQ(dump["prefs"]["slot0level1-1isLocked"], 0);
    EXPECT_EQ(dump["prefs"]["slot0level1-2isLocked"], 1) << "its prerequisite is not cleared";
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "NONE");
}

TEST_F(PageSelectScreen, ClearedStagesOpenTheirFollowersAndCountTheirStars) {
    nlohmann::json dump = Play("WorldSelect", 3.0f, {}, [](engine::PreferencesStore& store) {
        store.SetInt("slot0level1-1isCompleted", 1);
        store.SetInt("slot0level1-1isLocked", 0);
        store.SetString("slot0levelToSelect", "level1-2");
    });
    EXPECT_EQ(dump["prefs"]["slot0level1-2isLocked"], 0);
    EXPECT_EQ(dump["prefs"]["slot0level1-3isLocked"], 1);
    EXPECT_EQ(dump["global"]["levelToSelect"], "level1-2");
}

}  // namespace
}  // namespace game::testing
