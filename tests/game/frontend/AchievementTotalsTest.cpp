// The achievement and leaderboard totals the level select reports when it opens, read from the
// services requests in the dump.
#include "tests/game/frontend/FrontEndRun.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelServicesideStandIn.h"
#include "game/services/TavoTriggerAchievement.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// Counted stars: `full` stages of three, then one stage with `rest`.
void CountedStars(const std::vector<std::string>& stages, int stars) {
    // Stars are dealt in list order, at most three to a stage, so 17 over six stages fills five
    // and leaves two for the last. Once the count reaches 0, the remaining stages still get a
    // record of three zeros.
    for (const std::string& stage : stages) {
        const int here = std::min(stars, 3);
        stars -= here;
        std::vector<int32_t> record(3, 0);
        // Each filled entry counts as one star whatever its value: eighteen entries of 4 are
        // expected to total 18.
        for (int i = 0; i < here; ++i) record[static_cast<size_t>(i)] = 4;
        PrefsArrayCodec::SetIntArray("slot0" + stage + "stars", record);
    }
}

// Six stages of three stars make 18 the full count for one of the worlds 1 to 5.
std::vector<std::string> WorldStages(int world) {
    std::vector<std::string> out;
    for (const char* s : {"-1", "-2", "-3", "-4", "-B", "-S"})
        out.push_back(fmt::format("level{}{}", world, s));
    return out;
}

// Eleven stages of three stars make 33 the full count here.
std::vector<std::string> SpecialStages() {
    std::vector<std::string> out;
    for (int s = 1; s <= 11; ++s) out.push_back(fmt::format("levelS-{}", s));
    return out;
}

class AchievementTotalsTest : public FrontEndRun {
  protected:
    // The seed takes no store, so the opened store is installed as the player prefs before it
    // runs; the save accessors it calls depend on that. The run lasts 0.2 seconds, which
    // PlayScript turns into 12 frames.
    Json OpenLevelSelect(const std::function<void()>& seed) {
        return Play("LevelSelect", 0.2f, {}, [seed](engine::PreferencesStore& store) {
            SetPlayerPrefs(&store);
            store.SetInt("slot0hasPlayed", 1);
            seed();
        });
    }
};

TEST_F(AchievementTotalsTest, AllStarsOfAWorldUnlockItsAchievement) {
    Json dump = OpenLevelSelect([] {
        CountedStars(WorldStages(1), 18);
        CountedStars(WorldStages(2), 17);
        CountedStars(SpecialStages(), 33);
    });
    // The five numbered worlds come first and the special world last. World 2 is seeded one star
    // short, so its 17 must show in the totals but unlock nothing.
    EXPECT_EQ(dump["global"]["starsPerWorld"], Json::array({18, 17, 0, 0, 0, 33}));
    EXPECT_EQ(ServiceArguments(dump, "SvRelayUnlockAchievement"),
              (Strings{"allStarsWorld1", "allStarsSpecialWorld"}));
}

TEST_F(AchievementTotalsTest, TimeTotals) {
    struct Case {
        const char* name;
        std::function<void()> seed;
        // Each expected score reads "leaderboard|value", with the value in thousandths of a
        // second.
        Strings scores;
    };
    // Completes all five boss stages but only the first `specialsDone` special ones, so 4 leaves
    // just world 5's special stage open.
    auto bossesAndSpecials = [](int specialsDone) {
        for (int w = 1; w <= 5; ++w) {
            TavoSaveSlotData::SetBool(fmt::format("level{}-BisCompleted", w), true);
            if (w <= specialsDone) TavoSaveSlotData::SetBool(fmt::format("level{}-SisCompleted", w), true);
        }
    };
    const Case cases[] = {
        {"the special world's sum, a stage without a time adding nothing",
         [] {
             TavoSaveSlotData::SetBool("levelS-11isCompleted", true);
             TavoSaveSlotData::SetFloat("levelS-1bestTime", 60.5f);
             TavoSaveSlotData::SetFloat("levelS-2bestTime", 70.25f);
             // A best time of 10000 stands for no time and is left out: 60.5 + 70.25 = 130.75
             // seconds, sent as 130750.
             TavoSaveSlotData::SetFloat("levelS-3bestTime", 10000.0f);
         },
         {"bestTime_SpecialWorld|130750"}},
        {"all bosses but not every special stage: no total", [&] { bossesAndSpecials(4); }, {}},
        {"every boss and special stage: the sum of worlds 1 to 5",
         [&] {
             bossesAndSpecials(5);
             TavoSaveSlotData::SetFloat("level1-1bestTime", 30.0f);
             TavoSaveSlotData::SetFloat("level5-SbestTime", 12.5f);
             TavoSaveSlotData::SetFloat("level2-4bestTime", 10000.0f);
             // The special world's time must stay out of this total, as must the 10000 above: 30 +
             // 12.5 = 42.5 seconds, sent as 42500.
             TavoSaveSlotData::SetFloat("levelS-1bestTime", 99.0f);
         },
         {"bestTime_AllLevels|42500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json dump = OpenLevelSelect(c.seed);
        // The whole list is compared, so a score sent in addition to the expected one fails the
        // case too.
        EXPECT_EQ(ServiceArguments(dump, "SvRelaySubmitScore"), c.scores);
        // Ending and restarting the fixture by hand gives the next case an empty folder and store;
        // otherwise the flags of one case would count in the next. The framework's own TearDown
        // then closes the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(AchievementTotalsTest, CompletedBossStagesReportTheirWorlds) {
    Json dump = OpenLevelSelect([] {
        TavoSaveSlotData::SetBool("level1-BisCompleted", true);
        TavoSaveSlotData::SetBool("level3-BisCompleted", true);
    });
    // The order counts as well: the requests are listed as the dump holds them, world 1 before
    // world 3.
    EXPECT_EQ(ServiceArguments(dump, "SvRelayUnlockAchievement"),
              (Strings{"completeWorld1", "completeWorld3"}));
}

TEST_F(AchievementTotalsTest, ATriggerAchievementAnswersItsOwnIdOnly) {
    // The empty scene only brings up a running application; the objects under test are added to
    // its world afterwards.
    Play("Empty", 0.05f, {});
    engine::World& world = App().GetWorld();
    engine::Object* services = world.CreateObject("Services");
    services->AddComponent<OrbelGamesideRelay>();
    auto* standIn = services->AddComponent<OrbelServicesideStandIn>();
    engine::Object* trigger = world.CreateObject("MudPit");
    auto* achievement = trigger->AddComponent<TavoTriggerAchievement>();
    achievement->triggerID = 4;
    achievement->achievementID = "mudWrestling";
    trigger->SendMessage("OnActivate", int32_t{3}, engine::Receiver::Optional);
    EXPECT_EQ(standIn->Count("SvRelayUnlockAchievement"), 0);
    trigger->SendMessage("OnActivate", int32_t{4}, engine::Receiver::Optional);
    trigger->SendMessage("OnActivate", int32_t{4}, engine::Receiver::Optional);
    EXPECT_EQ(standIn->Count("SvRelayUnlockAchievement"), 2) << "sent again whenever the trigger fires";
    ASSERT_NE(standIn->Last(), nullptr);
    EXPECT_EQ(standIn->Last()->argument, "mudWrestling");

    achievement->achievementID.clear();
    // The capture has to exist before the message is sent, or the warning would be missed.
    engine::LogCapture log;
    trigger->SendMessage("OnActivate", int32_t{4}, engine::Receiver::Optional);
    EXPECT_EQ(standIn->Count("SvRelayUnlockAchievement"), 2) << "an empty id is never sent";
    EXPECT_TRUE(log.Contains("no achievement id"));
}

}  // namespace
}  // namespace game::testing
