// The shipped stage catalogue and the checks its loader makes, and the unlock rules read from it.
#include "tests/game/frontend/FrontEndRun.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The plain tests here have no fixture and so cannot use the content_ folder of FrontEndRun.
const fs::path kContent = fs::path(TAVO_SOURCE_DIR) / "content";

// Parsed anew on each call, so a test can damage its copy without affecting the next case.
Json ShippedJson() {
    return Json::parse(std::ifstream(kContent / "catalogues" / "Levels.json"));
}

// The loader reports problems through the list as well as through a null result, so callers still
// check the handle before using it.
LevelAssetDataHandle Shipped() {
    std::vector<std::string> errors;
    auto data = LevelAssetData::Load(kContent, "Levels", errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    return data;
}

TEST(LevelCatalogue, TheShippedCatalogueHoldsTheGamesStagesInTheSlotsOrder) {
    auto data = Shipped();
    ASSERT_NE(data, nullptr);
    // The save-slot summary and erase walk exactly these names.
    std::vector<std::string> expected;
    // Thirty stages from five worlds, each closing with its boss and special stage, then the
    // eleven of the special world: 41 names in all.
    for (int w = 1; w <= 5; ++w)
        for (const char* s : {"-1", "-2", "-3", "-4", "-B", "-S"})
            expected.push_back(fmt::format("level{}{}", w, s));
    for (int s = 1; s <= 11; ++s) expected.push_back(fmt::format("levelS-{}", s));
    EXPECT_EQ(LevelAssetData::StarStageNames(), expected);

    std::vector<std::string> stages;
    bool story = false;
    for (const WorldData& world : data->m_Worlds) {
        EXPECT_TRUE(fs::exists(kContent / world.m_WorldBackground)) << world.m_WorldBackground;
        for (const LevelData& level : world.m_Levels) {
            EXPECT_TRUE(fs::exists(kContent / level.m_LevelBackground)) << level.m_LevelBackground;
            // Story entries sit among the stages but hold no stars, so they need a scene file and
            // are left out of the list compared below.
            if (level.m_IsStoryLevel) {
                story = story || level.m_LevelName == "Story_Intro";
                EXPECT_TRUE(fs::exists(kContent / "scenes" / (level.FullName() + ".json")))
                    << level.FullName();
                continue;
            }
            stages.push_back(level.FullName());
            EXPECT_EQ(level.m_LocalLeaderboardID, "bestTime_" + level.FullName());
        }
    }
    EXPECT_EQ(stages, expected);
    EXPECT_TRUE(story) << "the opening story is watched from the level select";
}

TEST(LevelCatalogue, TheFirstStageIsOpenFromTheStartAndTheRestWaitForTheirTurn) {
    auto data = Shipped();
    ASSERT_NE(data, nullptr);
    // Find gives the world and the entry within it. The entry is looked up rather than assumed to
    // be 0, because a story entry comes first in world 1.
    const LevelData* first = data->At(0, data->Find("level1-1")[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_LevelPrerequisite, "none");
    EXPECT_LE(first->m_StarPrerequisite, 0);
    EXPECT_EQ(data->At(0, data->Find("level1-2")[1])->m_LevelPrerequisite, "level1-1");
    for (int w = 2; w <= 5; ++w) {
        auto at = data->Find(fmt::format("level{}-1", w));
        const LevelData* opening = data->At(at[0], at[1]);
        // A player who found most stars of the worlds before (two thirds of 18 each) moves on.
        EXPECT_LE(opening->m_StarPrerequisite, 12 * (w - 1)) << opening->FullName();
        // World 3, for example, may ask for 1 to 24 stars; 0 would leave it open from the start.
        EXPECT_GT(opening->m_StarPrerequisite, 0);
    }
}

TEST(LevelCatalogue, TheLoaderRejectsABrokenLayout) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* error;
    };
    // Each case breaks one rule in an otherwise valid catalogue and names a piece of the message
    // that rule must produce.
    const Case cases[] = {
        {"a stage listed twice", [](Json& j) { j["worlds"][1]["levels"][2]["levelName"] = "2-2"; },
         "appears twice"},
        {"a duplicate story entry",
         [](Json& j) {
             j["worlds"][2]["levels"].insert(j["worlds"][2]["levels"].begin(), j["worlds"][0]["levels"][0]);
         },
         "appears twice"},
        {"five worlds", [](Json& j) { j["worlds"].erase(j["worlds"].begin() + 5); }, "exactly 6"},
        {"thirteen entries",
         [](Json& j) {
             // The special world has eleven entries, so two more make thirteen, one over the
             // limit. They get fresh names and are marked as stories so that the duplicate and
             // stage checks do not get in the way.
             auto& levels = j["worlds"][5]["levels"];
             Json extra = levels[0];
             for (int i = 0; i < 2; ++i) {
                 extra["levelName"] = fmt::format("S-x{}", i);
                 extra["isStoryLevel"] = true;
                 levels.push_back(extra);
             }
         },
         "1 to 12"},
        {"a world not ending on its special stage",
         [](Json& j) { std::swap(j["worlds"][2]["levels"][4], j["worlds"][2]["levels"][5]); },
         "must end with"},
        {"a prerequisite the catalogue does not hold",
         [](Json& j) { j["worlds"][0]["levels"][2]["levelPrerequisite"] = "level9-1"; }, "does not hold"},
        {"an unknown entry", [](Json& j) { j["worlds"][0]["levels"][1]["starPrequisite"] = 3; },
         "unknown entry"},
        {"a picture path that leaves the content",
         [](Json& j) { j["worlds"][0]["worldBackground"] = "../secret.png"; }, "unsafe"},
        {"a stage name that cannot be a scene",
         [](Json& j) { j["worlds"][0]["levels"][0]["levelName"] = "x/../y"; }, "cannot name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = ShippedJson();
        c.breakIt(json);
        std::vector<std::string> errors;
        // A rejected catalogue gives no data at all, and the message must match too; otherwise a
        // case could pass because of some unrelated error.
        EXPECT_EQ(LevelAssetData::FromJson(json, "Broken", errors), nullptr);
        EXPECT_NE(::testing::PrintToString(errors).find(c.error), std::string::npos)
            << ::testing::PrintToString(errors);
    }
    std::vector<std::string> errors;
    EXPECT_EQ(LevelAssetData::Load(kContent, "../scenes/TitleScreen", errors), nullptr)
        << "a name, never a path";
}

// The padlocks' "Pressed" animation must close with the event that starts the unlock, or the
// level select would fall back to unlocking without it.
TEST(LevelCatalogue, EveryPadlockOfThePanelStartsTheUnlockWhenPressed) {
    // The chain is followed through the shipped files: the panel's padlocks, their animator
    // controller, the clip of its "Pressed" state and finally that clip's events.
    Json panel = Json::parse(std::ifstream(kContent / "prefabs" / "LevelSelectPanel.json"));
    int padlocks = 0;
    // Held in a std::function so that the lambda can call itself for the children. Objects without
    // components or children are read as having empty lists.
    std::function<void(const Json&)> visit = [&](const Json& object) {
        for (const Json& component : object.value("components", Json::array())) {
            if (component["type"] != "Animator" || component["controller"] != "LevelSelectPadlock") continue;
            ++padlocks;
            bool relays = false;
            // The relay has to sit on the same object as the animator.
            for (const Json& other : object["components"])
                relays = relays || other["type"] == "TavoAnimationEventRelay";
            EXPECT_TRUE(relays) << object["name"] << " passes its events up to the panel";
        }
        for (const Json& child : object.value("children", Json::array())) visit(child);
    };
    visit(panel);
    // Without this count the checks in the walk would pass unnoticed if no padlock were found.
    EXPECT_EQ(padlocks, 2);
    Json controller = Json::parse(std::ifstream(kContent / "animators" / "LevelSelectPadlock.json"));
    std::string clip;
    for (const Json& state : controller["layers"][0]["states"])
        if (state["name"] == "Pressed") clip = state["clip"];
    // A missing "Pressed" state or clip stops the test here, before a file name is built from an
    // empty string.
    ASSERT_FALSE(clip.empty());
    Json events = Json::parse(std::ifstream(kContent / "clips" / (clip + ".json")))["events"];
    bool unlocks = false;
    for (const Json& event : events)
        unlocks = unlocks || (event["function"] == "SendEvent" && event["string"] == "UnlockLevelEnd");
    EXPECT_TRUE(unlocks);
}

class UnlockRulesTest : public FrontEndRun {
  protected:
    // Returns the controller inside the application that Play leaves alive, so the reference holds
    // only until the next Play or TearDown. The locks can then be asked directly, against the
    // store the seed filled.
    LevelSelectUIController& Open(const std::function<void(engine::PreferencesStore&)>& seed) {
        Play("LevelSelect", 0.1f, {}, [seed](engine::PreferencesStore& store) {
            SetPlayerPrefs(&store);
            store.SetInt("slot0hasPlayed", 1);
            seed(store);
        });
        return *App()
                    .GetWorld()
                    .Find("LevelSelectCanvas/LevelSelectController")
                    ->GetComponent<LevelSelectUIController>();
    }
};

TEST_F(UnlockRulesTest, TheSpecialWorldOpensTwoStagesForEachFullyStarredWorld) {
    const std::vector<int32_t> full = {4, 4, 4};
    // Only world 2 is filled, with 18 stars. The worlds open the first ten special entries in
    // pairs, so world 2 accounts for entries 2 and 3, which are levelS-3 and levelS-4.
    LevelSelectUIController& c = Open([&](auto&) {
        for (const char* s : {"-1", "-2", "-3", "-4", "-B", "-S"})
            PrefsArrayCodec::SetIntArray(fmt::format("slot0level2{}stars", s), full);
    });
    for (int entry = 0; entry <= 9; ++entry)
        EXPECT_EQ(c.IsStarLocked(5, entry), entry != 2 && entry != 3) << "special entry " << entry;
    EXPECT_TRUE(c.IsStarLocked(5, 10)) << "18 stars in all, the last stage needs 110";
    // World 5 is the special world, with entries 0 to 10. Positions outside the catalogue,
    // negative ones included, count as locked.
    EXPECT_TRUE(c.IsLocked({5, 11})) << "outside the catalogue";
    EXPECT_TRUE(c.IsLocked({6, 0}));
    EXPECT_TRUE(c.IsLocked({0, -1}));
    EXPECT_FALSE(c.IsLocked({5, 2}));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs().GetInt("slot0levelS-3isNew", -1), 1) << "opened stages are marked new once";
    EXPECT_FALSE(PlayerPrefs().HasKey("slot0levelS-1isNew")) << "locked stages are not marked";
    EXPECT_EQ(PlayerPrefs().GetInt("slot0levelStory_IntroisNew", -1), 0) << "a story entry is never new";
}

TEST_F(UnlockRulesTest, ProgressionFollowsTheCompletedStages) {
    LevelSelectUIController& c = Open([](auto& store) {
        // With the first two stages done, 1-3 is open and new, while 1-4 still waits for 1-3.
        store.SetInt("slot0level1-1isCompleted", 1);
        store.SetInt("slot0level1-2isCompleted", 1);
    });
    // IsLocked takes a position as world and entry in a vector, so the pair from Find is
    // converted.
    auto at = [&](const char* name) {
        auto p = c.m_LevelData->Find(name);
        return glm::vec2(p[0], p[1]);
    };
    EXPECT_FALSE(c.IsLocked(at("level1-1")));
    EXPECT_FALSE(c.IsLocked(at("level1-3")));
    EXPECT_TRUE(c.IsLocked(at("level1-4")));
    EXPECT_EQ(PlayerPrefs().GetInt("slot0level1-3isNew", -1), 1);
    EXPECT_EQ(PlayerPrefs().GetInt("slot0level1-2isNew", -1), 0) << "a completed stage is not new";
    // The switch takes effect at the next question, without reopening the scene. It overrides even
    // the last special stage, which needs 110 stars while this save has none.
    c.m_UnlockAll = true;
    EXPECT_FALSE(c.IsLocked(at("levelS-11")));
}

}  // namespace
}  // namespace game::testing
