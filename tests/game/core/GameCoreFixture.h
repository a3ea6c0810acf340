#pragma once
// A real preferences store on a file of its own, set as the game's store, and a game record at its
// initial values.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "tests/support/TempDir.h"

namespace game::testing {

class GameCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Open();
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
    }

    void TearDown() override {
        SetPlayerPrefs(nullptr);
        store_.reset();
    }

    // Throws away what was not flushed, as a killed process would, and opens the file again.
    void Reopen() {
        SetPlayerPrefs(nullptr);
        store_.reset();
        Open();
    }

    engine::PreferencesStore& Store() { return *store_; }

  private:
    void Open() {
        store_ = std::make_unique<engine::PreferencesStore>((dir_ / "prefs.sqlite3").string());
        SetPlayerPrefs(store_.get());
    }

    engine::testing::TempDir dir_{"tavo-game-core"};
    std::unique_ptr<engine::PreferencesStore> store_;
};

}  // namespace game::testing
