#pragma once
// A world with scenes built in code, the animation system, a file-backed preferences store of its
// own, and the game record at its initial values.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "tests/support/TempDir.h"

namespace game::testing {

// One frame that runs exactly one physics step at the default fixed step.
inline constexpr float kFrame = 0.02f;

// Scenes made in code: each name maps to a function that fills the scene.
class CodeScenes : public engine::SceneSource {
  public:
    using Builder = std::function<void(engine::World&, engine::Scene&)>;
    std::map<std::string, Builder, std::less<>> builders;

    bool HasScene(std::string_view name) const override { return builders.find(name) != builders.end(); }
    bool LoadScene(engine::World& world, engine::Scene& scene) override {
        builders.find(scene.Name())->second(world, scene);
        return true;
    }
};

// Counts how often its object was switched on and off; `tally`, when set, counts the enables
// where the test can still read them after the object is gone.
class EnableCounter : public engine::Component {
    ENGINE_COMPONENT(EnableCounter, engine::Component)
  public:
    int enables = 0;
    int disables = 0;
    int* tally = nullptr;
    void OnEnable() override {
        ++enables;
        if (tally) ++*tally;
    }
    void OnDisable() override { ++disables; }
};

class LevelplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_ = std::make_unique<engine::PreferencesStore>(PrefsPath());
        SetPlayerPrefs(store_.get());
        TavoGlobalVariables::ResetToInitialValues();
        world.SetSceneSource(&scenes);
        world.AddSystem<engine::AnimationSystem>(world);
    }

    void TearDown() override {
        SetPlayerPrefs(nullptr);
        store_.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    std::string PrefsPath() const { return (dir_ / "prefs.sqlite3").string(); }
    engine::PreferencesStore& Store() { return *store_; }

    engine::World world;
    CodeScenes scenes;

  private:
    engine::testing::TempDir dir_{"tavo-levelplay"};
    std::unique_ptr<engine::PreferencesStore> store_;
};

}  // namespace game::testing
