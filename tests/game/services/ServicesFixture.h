#pragma once
// A world with the persistent services object built in code (service-side relay, game-side relay,
// stand-in, in the prefab's order), a preferences store kept in memory and the game record at its
// initial values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/OrbelServicesideStandIn.h"

namespace game::testing {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPlayerPrefs(&store_);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
        services_ = world_.CreateObject("OrbelServices");
        serviceRelay_ = services_->AddComponent<OrbelServicesideRelay>();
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
    OrbelServicesideRelay* serviceRelay_ = nullptr;
    OrbelGamesideRelay* relay_ = nullptr;
    OrbelServicesideStandIn* standIn_ = nullptr;
};

}  // namespace game::testing
