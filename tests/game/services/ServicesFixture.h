#pragma once
// Two worlds of the services layer, each with a preferences store kept in memory and the game
// record at its initial values:
// - ServicesTest: the game-side relay with the stand-in service side, to test the game side alone;
// - RelayPairTest: the services object as the prefab builds it (both relays, the social manager
//   with a small identifier map, news and analytics) on the recording platform fakes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/platform/FakePlatform.h"
#include "game/services/Gdpr.h"
#include "game/services/OrbelAnalytics.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelNewsManager.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/OrbelServicesideStandIn.h"
#include "game/services/OrbelSocial.h"

namespace game::testing {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPlayerPrefs(&store_);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
        services_ = world_.CreateObject("OrbelServices");
        relay_ = services_->AddComponent<OrbelGamesideRelay>();
        standIn_ = services_->AddComponent<OrbelServicesideStandIn>();
    }

    void TearDown() override {
        SetPlayerPrefs(nullptr);
        TavoGlobalVariables::ResetToInitialValues();
    }

    engine::PreferencesStore store_{std::string(engine::PreferencesStore::kMemoryOnly)};
    engine::World world_;
    engine::Object* services_ = nullptr;
    OrbelGamesideRelay* relay_ = nullptr;
    OrbelServicesideStandIn* standIn_ = nullptr;
};

class RelayPairTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPlayerPrefs(&store_);
        platform::SetPlatform(&fake_);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
        OrbelSocial::OnAuthenticationChanged.Clear();
    }

    // The services object, made once the test has set the platform and the store up as it needs
    // (a second start of the game is a second Build on a fresh world).
    void Build(const std::function<void()>& configure = {}) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        services_ = world_->CreateObject("OrbelServices");
        services_->SetActive(false);
        serviceRelay_ = services_->AddComponent<OrbelServicesideRelay>();
        relay_ = services_->AddComponent<OrbelGamesideRelay>();
        social_ = services_->AddComponent<OrbelSocial>();
        for (const char* id : {"bestTime_level1-1", "bestTime_AllLevels"})
            social_->leaderboards.push_back({id, "", id, ""});
        for (const char* id : {"completeLevel1", "completeWorld1", "9Lives"})
            social_->achievements.push_back({id, "", id, ""});
        news_ = services_->AddComponent<OrbelNewsManager>();
        analytics_ = services_->AddComponent<OrbelAnalytics>();
        if (configure) configure();
        services_->SetActive(true);
    }

    // Frames: the platform's answers land at the start of each.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            fake_.Update();
            world_->Step(1.0f / 60.0f);
        }
    }

    void TearDown() override {
        world_.reset();
        OrbelSocial::OnAuthenticationChanged.Clear();
        platform::SetPlatform(nullptr);
        SetPlayerPrefs(nullptr);
        TavoGlobalVariables::ResetToInitialValues();
    }

    engine::PreferencesStore store_{std::string(engine::PreferencesStore::kMemoryOnly)};
    platform::FakePlatform fake_;
    std::unique_ptr<engine::World> world_;
    engine::Object* services_ = nullptr;
    OrbelServicesideRelay* serviceRelay_ = nullptr;
    OrbelGamesideRelay* relay_ = nullptr;
    OrbelSocial* social_ = nullptr;
    OrbelNewsManager* news_ = nullptr;
    OrbelAnalytics* analytics_ = nullptr;
};

}  // namespace game::testing
