// Scene transitions: the frozen start and its reveal, leaving (music fade, flush, load), reloads,
// repeated and unknown targets, and scenes without an animator.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "tests/game/levelplay/LevelplayTestSupport.h"

namespace game::testing {
namespace {

// A reveal of 0.5 s that unlocks the time scale at its end, a cover of 0.1 s that ends the
// transition at its end.
engine::AnimatorControllerHandle TestController() {
    // Built on first use and shared by all the tests. The two events are what drive the manager:
    // the reveal's end gives the time scale back, and the cover's end lets the next scene load.
    static engine::AnimatorControllerHandle controller = [] {
        std::vector<std::string> errors;
        auto made = engine::AnimatorController::FromJson(engine::Json::parse(R"({
            "parameters": [{"name": "transitionIn", "type": "trigger"},
                           {"name": "transitionOut", "type": "trigger"}],
            "clips": {
                "Reveal": {"length": 0.5, "events": [{"time": 0.5, "function": "UnlockTimeScale"}]},
                "Cover": {"length": 0.1, "events": [{"time": 0.1, "function": "EndTransition"}]}},
            "layers": [{"name": "Base", "defaultState": "Covered",
                "states": [{"name": "Covered"}, {"name": "Reveal", "clip": "Reveal"},
                           {"name": "Cover", "clip": "Cover"}],
                "transitions": [
                    {"from": "AnyState", "to": "Reveal",
                     "conditions": [{"parameter": "transitionIn", "mode": "If"}]},
                    {"from": "AnyState", "to": "Cover",
                     "conditions": [{"parameter": "transitionOut", "mode": "If"}]}]}]})"),
                                                         "TestTransition", errors);
        // Errors in the JSON fail whichever test asks for the controller first, because the
        // initializer runs once.
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return made;
    }();
    return controller;
}

class Transitions : public LevelplayTest {
  protected:
    void SetUp() override {
        LevelplayTest::SetUp();
        for (const char* name : {"Stage", "Next", "level2-3"}) {
            // The builders capture the fixture, which also owns `scenes`, so they cannot outlive
            // what they call. The scenes differ in name alone, so the tests tell them apart by the
            // load history.
            scenes.builders[name] = [this](engine::World& w, engine::Scene& s) { AddTransition(w, s, true); };
        }
        scenes.builders["Bare"] = [this](engine::World& w, engine::Scene& s) { AddTransition(w, s, false); };
    }

    void AddTransition(engine::World& w, engine::Scene& s, bool withAnimator) {
        engine::Object* root = w.CreateObjectInScene("SceneTransition", s);
        engine::Object* canvas = w.CreateObject("TransitionCanvas", root);
        // Starts hidden, so a visible canvas after loading shows that the manager switched it on.
        canvas->SetActive(false);
        engine::Object* saving = w.CreateObject("SavingText", canvas);
        // The counter sits on the saving notice itself, so switching the notice on or off inside a
        // visible canvas is counted.
        saving->AddComponent<EnableCounter>();
        if (withAnimator) {
            auto* animator = root->AddComponent<engine::Animator>();
            // The reveal has to play while the time scale is 0, because its own last event unlocks
            // it. In scaled time it would never advance and the scene would stay frozen.
            animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
            animator->SetController(TestController());
        }
        auto* manager = root->AddComponent<TavoTransitionManager>();
        manager->transitionCanvas = canvas;
        manager->savingText = saving;
    }

    // Looked up anew on each call, because a scene load replaces the manager; a pointer kept from
    // before the load would dangle.
    TavoTransitionManager* Manager() { return TavoTransitionManager::Find(world); }
    // Counts from now on when the current scene's saving notice is shown.
    void WatchSavingText() {
        savingShown = 0;
        // The count goes to the fixture because the counter is destroyed with its scene, and the
        // notice is shown just before that. Call this again after a load to watch the new scene's
        // notice.
        Manager()->savingText->GetComponent<EnableCounter>()->tally = &savingShown;
    }
    std::string_view State() {
        // Needs a scene with an animator, so it cannot be used in "Bare".
        return Manager()->GetObject().GetComponent<engine::Animator>()->CurrentStateName();
    }
    // Loads the scene and plays its reveal through.
    void EnterRevealed(std::string_view scene) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        WatchSavingText();
        // 0.6 s, enough for the 0.5 s reveal even though it is fired only at the end of the first
        // frame.
        Frames(30);
        ASSERT_EQ(world.GetTime().TimeScale(), 1.0f);
    }

    int savingShown = 0;
};

TEST_F(Transitions, SceneStartsFrozenAndCoveredUntilTheRevealUnlocksIt) {
    ASSERT_TRUE(world.LoadSceneNow("Stage"));
    TavoTransitionManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    WatchSavingText();
    EXPECT_TRUE(manager->transitionCanvas->ActiveSelf()) << "the cover is switched on at creation";
    EXPECT_FALSE(manager->savingText->ActiveSelf());
    EXPECT_FALSE(manager->transitionPlayed);

    Frames(1);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(manager->transitionPlayed) << "the reveal is fired after the first frame's updates";
    // Taken after the first frame, so the checks below compare against a time at which the scene
    // was already frozen.
    double frozenAt = world.GetTime().GameTime();

    Frames(20);  // 0.4 s of real time: the 0.5 s reveal is still playing
    EXPECT_EQ(State(), "Reveal");
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(world.GetTime().GameTime(), frozenAt);

    // With these, 30 frames or 0.6 s have passed since the reveal was fired, so its end event has
    // run.
    Frames(10);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    EXPECT_GT(world.GetTime().GameTime(), frozenAt);
    EXPECT_EQ(savingShown, 0);
}

TEST_F(Transitions, LeavingFadesTheMusicFlushesTheStoreThenLoads) {
    Store().SetFloat("musicVolume", 0.5f);
    // Flushed here so that "progress", set after the reveal, is the change still waiting when the
    // transition starts.
    Store().Flush();
    TavoGlobalVariables::musicVolume = 0.5f;
    EnterRevealed("Stage");
    Store().SetInt("progress", 7);  // not flushed yet

    Manager()->StartTransition("Next");
    EXPECT_TRUE(Manager()->IsLeaving());
    EXPECT_TRUE(Manager()->fadeOutMusic);
    // Per frame by the fixed step, whatever the frame's length.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    // Three frames of 1/60 s give 0.5 * 0.729 = 0.3645. They add up to 0.05 s, half of the cover,
    // so the old scene is still the current one.
    EXPECT_NEAR(TavoGlobalVariables::musicVolume, 0.5f * 0.9f * 0.9f * 0.9f, 1e-5f);
    EXPECT_EQ(world.SceneLoadHistory().back(), "Stage") << "still covering";

    Frames(4);  // the 0.1 s cover ends and the next scene loads
    ASSERT_EQ(world.SceneLoadHistory().back(), "Next");
    EXPECT_EQ(savingShown, 1) << "the saving notice showed while the next scene loaded";
    // From here on Manager() is the new scene's manager, which has no departure under way.
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->IsLeaving());
    Frames(1);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f) << "the next scene starts frozen too";

    // Only the volume in memory faded: the stored setting, on disk too, is what the next scene's
    // music restores.
    float faded = TavoGlobalVariables::musicVolume;
    Frames(2);
    EXPECT_EQ(TavoGlobalVariables::musicVolume, faded) << "the fade ended with the old scene";
    EXPECT_EQ(Store().GetFloat("musicVolume"), 0.5f);
    // A second store opened on the same file sees what was written to disk, not what the first one
    // still holds in memory.
    engine::PreferencesStore onDisk(PrefsPath());
    EXPECT_EQ(onDisk.GetInt("progress"), 7) << "flushed before the load";
    EXPECT_EQ(onDisk.GetFloat("musicVolume"), 0.5f);
}

TEST_F(Transitions, ReloadLoadsTheActiveSceneAgain) {
    EnterRevealed("level2-3");
    // As a button or an animation event would: by message.
    Manager()->GetObject().SendMessage("StartTransition", "reload", engine::Receiver::Required);
    // The word "reload" is replaced by the name of the active scene, so the load that follows is
    // an ordinary one.
    EXPECT_EQ(Manager()->transitionToScene, "level2-3");
    Frames(8);
    EXPECT_EQ(world.SceneLoadHistory(), (std::vector<std::string>{"level2-3", "level2-3"}));
}

TEST_F(Transitions, ASecondStartWhileLeavingIsIgnored) {
    // "Other" has to exist, or the second start could be refused as an unknown scene instead of as
    // a repeat.
    scenes.builders["Other"] = [](engine::World& w, engine::Scene& s) { w.CreateObjectInScene("Other", s); };
    EnterRevealed("Stage");
    engine::LogCapture log;
    Manager()->StartTransition("Next");
    // 0.04 s into the 0.1 s cover, so the first departure is still under way.
    Frames(2);
    Manager()->StartTransition("Other");
    EXPECT_TRUE(log.Contains("already leaving for \"Next\""));
    EXPECT_EQ(Manager()->transitionToScene, "Next");
    Frames(8);
    EXPECT_EQ(world.SceneLoadHistory(), (std::vector<std::string>{"Stage", "Next"}));
}

TEST_F(Transitions, AnUnknownSceneIsRefusedBeforeAnythingIsCovered) {
    TavoGlobalVariables::musicVolume = 0.8f;
    EnterRevealed("Stage");
    engine::LogCapture log;
    Manager()->StartTransition("Nowhere");
    EXPECT_TRUE(log.Contains("[SceneTransition] there is no scene \"Nowhere\""));
    EXPECT_FALSE(Manager()->IsLeaving());
    // 0.2 s, twice the length of the cover, so a departure that had started would have loaded or
    // faded something by now.
    Frames(10);
    // Nothing leads out of the finished reveal except a new trigger, so the state keeps this name
    // during play.
    EXPECT_EQ(State(), "Reveal") << "the cover never came down";
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.8f);
    EXPECT_EQ(world.SceneLoadHistory().size(), 1u);
}

TEST_F(Transitions, ASceneThatVanishesWhileCoveringIsRevealedAgain) {
    TavoGlobalVariables::musicVolume = 0.8f;
    EnterRevealed("Stage");
    engine::LogCapture log;
    Manager()->StartTransition("Next");
    Frames(2);
    EXPECT_EQ(State(), "Cover");
    // The start was accepted because the scene existed then; this makes the lookup at the end of
    // the cover fail.
    scenes.builders.erase("Next");  // e.g. its file was removed
    Frames(6);

    EXPECT_TRUE(log.Contains("[SceneTransition] there is no scene \"Next\" to load"));
    EXPECT_EQ(world.SceneLoadHistory().size(), 1u);
    EXPECT_EQ(State(), "Reveal");
    EXPECT_FALSE(Manager()->IsLeaving());
    EXPECT_FALSE(Manager()->fadeOutMusic);
    // The fade had already lowered the volume during the cover, so it has to be put back to its
    // value from before the departure.
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.8f) << "the music comes back with the scene";
    EXPECT_FALSE(Manager()->savingText->ActiveSelf());

    // The player can leave properly afterwards.
    Frames(30);
    Manager()->StartTransition("Stage");
    Frames(8);
    EXPECT_EQ(world.SceneLoadHistory(), (std::vector<std::string>{"Stage", "Stage"}));
}

// A scene whose file exists but fails to build: the world stays in the current scene.
class BrokenScenes : public CodeScenes {
  public:
    std::string broken;
    bool HasScene(std::string_view name) const override {
        // The broken scene counts as existing, so StartTransition accepts it and the failure comes
        // only with the load.
        return name == broken || CodeScenes::HasScene(name);
    }
    bool LoadScene(engine::World& world, engine::Scene& scene) override {
        // The name is compared first, because the base class uses the builder it finds without
        // checking, and the broken scene has none.
        return scene.Name() != broken && CodeScenes::LoadScene(world, scene);
    }
};

TEST_F(Transitions, ASceneThatFailsToLoadIsRevealedAgainWithItsMusic) {
    BrokenScenes source;
    // The copied builders still refer to the fixture, so the scenes are the same as in the other
    // tests.
    source.builders = scenes.builders;
    source.broken = "Corrupt";
    world.SetSceneSource(&source);
    TavoGlobalVariables::musicVolume = 0.8f;
    EnterRevealed("Stage");
    engine::LogCapture log;
    Manager()->StartTransition("Corrupt");
    EXPECT_TRUE(Manager()->IsLeaving());
    Frames(10);  // the cover ends, the load fails at the end of that frame

    EXPECT_TRUE(log.Contains("[SceneTransition] scene \"Corrupt\" could not be loaded"));
    EXPECT_EQ(world.SceneLoadHistory().size(), 1u);
    EXPECT_FALSE(Manager()->IsLeaving());
    EXPECT_EQ(State(), "Reveal");
    EXPECT_EQ(TavoGlobalVariables::musicVolume, 0.8f) << "the music comes back with the scene";
    EXPECT_FALSE(Manager()->savingText->ActiveSelf());
    Frames(30);
    // After a failed load the repeated reveal must also unlock the time scale, or the player would
    // be left in a frozen scene.
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f) << "the reveal lets play go on";

    Manager()->StartTransition("Next");
    Frames(8);
    EXPECT_EQ(world.SceneLoadHistory(), (std::vector<std::string>{"Stage", "Next"}));
    // `source` ends with this test while the world lives on in the fixture, so the world is
    // pointed back at a source that lasts.
    world.SetSceneSource(&scenes);
}

TEST_F(Transitions, WithoutAnAnimatorTheRevealAndTheCoverAreInstant) {
    // Capturing starts before the load, because the warning about the missing animator is logged
    // while the scene loads.
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Bare"));
    EXPECT_TRUE(log.Contains("has no animator"));
    WatchSavingText();
    // One frame is enough: with no clip to wait for, the time scale is unlocked as soon as the
    // reveal is due.
    Frames(1);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    Store().SetInt("progress", 3);
    Manager()->StartTransition("Stage");
    // The notice and the flush happen inside StartTransition itself, with no frame in between; the
    // load follows in the next frame.
    EXPECT_EQ(savingShown, 1);
    EXPECT_FALSE(Store().HasPendingChanges());
    Frames(1);
    EXPECT_EQ(world.SceneLoadHistory().back(), "Stage");
}

}  // namespace
}  // namespace game::testing
