// The services object as content builds it: the prefab loads, carries the three components in
// order, and its relays talk to each other across scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/OrbelServicesideStandIn.h"
#include "game/services/ServicesTypes.h"

namespace game {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TAVO_SOURCE_DIR) / "content";

TEST(OrbelServicesPrefab, Validates) {
    RegisterServicesTypes();
    const auto errors =
        engine::ContentLibrary::ValidateFile(kContent, kContent / "prefabs/OrbelServices.json");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST(OrbelServicesPrefab, OneServicesObjectServesEveryScene) {
    RegisterServicesTypes();
    TavoGlobalVariables::ResetToInitialValues();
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
    auto* standIn = services->GetComponent<OrbelServicesideStandIn>();
    ASSERT_NE(standIn, nullptr);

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
    OrbelGamesideRelay::Instance()->GsRelaySubmitScore("bestTime_level1-1", 83.47f);
    ASSERT_NE(standIn->Last(), nullptr);
    EXPECT_EQ(standIn->Last()->argument, "bestTime_level1-1|83470");
    TavoGlobalVariables::ResetToInitialValues();
}

}  // namespace
}  // namespace game
