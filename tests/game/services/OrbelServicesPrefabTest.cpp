// The services object as content builds it: the prefab loads, carries the services components,
// and its relays talk to each other across scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/platform/FakePlatform.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/OrbelSocial.h"
#include "game/services/RegisterServicesTypes.h"

namespace game {
namespace {

// The path starts from the TAVO_SOURCE_DIR macro, so the tests read the content in the source tree
// and need no copy beside the test program.
const std::filesystem::path kContent = std::filesystem::path(TAVO_SOURCE_DIR) / "content";

TEST(OrbelServicesPrefab, Validates) {
    RegisterServicesTypes();
    const auto errors =
        engine::ContentLibrary::ValidateFile(kContent, kContent / "prefabs/OrbelServices.json");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// Every achievement and leaderboard the game reports has a store id.
TEST(OrbelServicesPrefab, TheIdentifierMapCoversTheGame) {
    // The service types are registered before the library reads the prefab, which names components
    // that have to be known by then.
    RegisterServicesTypes();
    engine::World world;
    engine::ContentLibrary library(kContent);
    world.SetSceneSource(&library);
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    engine::Object* services = library.InstantiatePrefab(world, "OrbelServices");
    ASSERT_NE(services, nullptr);
    auto* social = services->GetComponent<OrbelSocial>();
    ASSERT_NE(social, nullptr);
    // Both counts are exact, so adding or removing an entry in the prefab means changing the
    // number here too. The loops below only sample five ids of each kind.
    EXPECT_EQ(social->achievements.size(), 17u);
    EXPECT_EQ(social->leaderboards.size(), 43u);
    // The capture starts after the prefab is built, so it holds only what the lookups write. An id
    // without an entry logs a line, which the empty check at the end would show.
    engine::LogCapture log;
    for (const char* id :
         {"completeLevel1", "completeWorld5", "allStarsSpecialWorld", "100Lives", "4Torches"})
        EXPECT_FALSE(social->GetStoreSpecificAchievementID(id).empty()) << id;
    for (const char* id : {"bestTime_level1-1", "bestTime_level5-S", "bestTime_levelS-11",
                           "bestTime_AllLevels", "bestTime_SpecialWorld"})
        EXPECT_FALSE(social->GetStoreSpecificLeaderboardID(id).empty()) << id;
    EXPECT_TRUE(log.Lines().empty());
}

TEST(OrbelServicesPrefab, OneServicesObjectServesEveryScene) {
    RegisterServicesTypes();
    // The globals are static and outlive the world, so they are reset here and again at the end to
    // keep the controller values from leaking between tests.
    TavoGlobalVariables::ResetToInitialValues();
    platform::FakePlatform fake;
    // The fake is in place before the prefab is built, so its components run against it from the
    // start. The pointer is cleared at the end because the fake is a local of this test.
    platform::SetPlatform(&fake);
    engine::World world;
    engine::ContentLibrary library(kContent);
    world.SetSceneSource(&library);
    ASSERT_TRUE(world.LoadSceneNow("Empty"));

    engine::Object* services = library.InstantiatePrefab(world, "OrbelServices");
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->Name(), "OrbelServices");
    EXPECT_TRUE(services->IsPersistent());
    auto* serviceRelay = services->GetComponent<OrbelServicesideRelay>();
    ASSERT_NE(serviceRelay, nullptr);
    EXPECT_EQ(OrbelServicesideRelay::Current(), serviceRelay);
    ASSERT_NE(OrbelGamesideRelay::Instance(), nullptr);
    EXPECT_EQ(&OrbelGamesideRelay::Instance()->GetObject(), services);
    EXPECT_NE(services->GetComponent<OrbelSocial>(), nullptr);

    // The device is reported before the scene changes. A fresh relay has no current device, so
    // finding the keyboard later shows that the first relay and its state came through.
    serviceRelay->SvRelaySetControllerDevice({1, "Keyboard"});
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    world.Step(1.0f / 60);

    // A scene that brings the services object again keeps the first one.
    engine::LogCapture log;
    library.InstantiatePrefab(world, "OrbelServices");
    world.Step(1.0f / 60);
    EXPECT_EQ(log.Count("[OrbelSingleton] OrbelServicesideRelay was a duplicate singleton!"), 1);
    EXPECT_EQ(OrbelServicesideRelay::Current(), serviceRelay);
    EXPECT_EQ(&OrbelGamesideRelay::Instance()->GetObject(), services);

    ASSERT_TRUE(serviceRelay->CurrentDevice().has_value());
    EXPECT_EQ(serviceRelay->CurrentDevice()->name, "Keyboard");
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 1);
    // Clearing the record makes the count below cover this one score and nothing sent earlier.
    fake.record.Clear();
    OrbelGamesideRelay::Instance()->GsRelaySubmitScore("bestTime_level1-1", 83.47f);
    EXPECT_EQ(fake.record.Count("SvRelaySubmitScore"), 1) << "one service side answers, not two";
    ASSERT_FALSE(fake.record.Entries().empty());
    // The score goes in as 83.47 and comes out multiplied by 1000: 83.47 becomes 83470, joined to
    // the leaderboard id with a bar.
    EXPECT_EQ(fake.record.Entries().front().argument, "bestTime_level1-1|83470");
    TavoGlobalVariables::ResetToInitialValues();
    platform::SetPlatform(nullptr);
}

}  // namespace
}  // namespace game
