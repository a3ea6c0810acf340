// The HUD as the player reads it: number formatting, the countdown's display and its bonus bump,
// lives gained and lost, the stars' codes, the level configuration's loading and its music tracks.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/audio/TavoMusicHandler.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoLevelConfig.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/triggers/RegisterTriggerTypes.h"
#include "tests/game/levelplay/ShippedContent.h"

namespace game::testing {
namespace {

// Stands in for the services layer: notes every achievement the game asks to unlock.
class UnlockProbe : public engine::Component {
    ENGINE_COMPONENT(UnlockProbe, engine::Component)
  public:
    std::vector<std::string> unlocks;
    void SvRelayUnlockAchievement(std::string_view id) { unlocks.emplace_back(id); }
    static void Describe(engine::TypeBuilder<UnlockProbe>& t) {
        // Registering the method by name is what lets the unlock message find this component.
        t.Message("SvRelayUnlockAchievement", &UnlockProbe::SvRelayUnlockAchievement);
    }
};

// Three digits is a minimum width, not a limit: 7 is padded to "007" while 1234 is shown whole. A
// negative number shows as "000", so no minus sign reaches the display.
TEST(PaddedNumber, ThreeDigitsAtLeast) {
    const std::pair<int, const char*> cases[] = {{0, "000"},   {7, "007"},  {42, "042"},
                                                 {100, "100"}, {-5, "000"}, {9, "009"},
                                                 {10, "010"},  {99, "099"}, {1234, "1234"}};
    for (auto [number, text] : cases) EXPECT_EQ(TavoInGameUIManager::PaddedNumber(number), text) << number;
}

// The shipped HUD over a stage with a level configuration of three music tracks and no spawn point,
// so the countdown stands still unless a test lets it run.
class Hud : public ShippedContent {
  protected:
    // The stage and the HUD prefab name their components by type, so the types are registered
    // here, before a test calls Load.
    void SetUp() override {
        ShippedContent::SetUp();
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterAudioTypes();
        RegisterGameAudioTypes();
        RegisterTriggerTypes();
    }

    bool Load(float startTime = 300.0f) {
        // The clip loops so that a started track goes on playing, and it doesn't play on awake, so
        // a playing track was started by the game's own code.
        const std::string track =
            R"({"components": [{"type": "AudioSource", "clip": "sounds/coin.wav", "loop": true, "playOnAwake": false},
                                                     {"type": "TavoMusicHandler"}]})";
        return LoadStage(R"({"prefab": "HUDCanvas"},
            {"name": "LevelMusic", "children": [)" +
                         Named("Track0", track) + "," + Named("Track1", track) + "," +
                         Named("Track2", track) +
                         R"(]},
            {"name": "LevelConfig", "components": [{"type": "TavoLevelConfig", "levelStartTime": )" +
                         std::to_string(startTime) + R"(,
                "musicTracks": [{"ref": "t0"}, {"ref": "t1"}, {"ref": "t2"}]}]})");
    }
    // Takes the id from the sixth character of the name, so "Track1" becomes "t1", the reference
    // used in musicTracks. The body loses its opening brace and its fields continue the new
    // object. Names need a digit in that place.
    static std::string Named(const char* name, const std::string& body) {
        std::string id = std::string("t") + name[5];
        return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", )" + body.substr(1);
    }

    // The manager and the configuration are looked up on each call, since loading the stage again
    // makes new ones and a kept pointer would go stale.
    TavoInGameUIManager* Manager() { return TavoInGameUIManager::Find(world); }
    TavoLevelConfig* Config() { return TavoLevelConfig::Find(world); }
    // A label that is not in the dump reads as "?", so a wrong key fails the comparison instead of
    // throwing.
    std::string Label(const char* key) { return TavoInGameUIManager::DumpLabels(world).value(key, "?"); }
    engine::Animator* HudAnimator() { return world.Find("HUDCanvas")->GetComponent<engine::Animator>(); }
    // The counters layer shows which bump the last trigger started.
    std::string_view CounterState() { return HudAnimator()->CurrentStateName(1); }
    bool Playing(const char* track) {
        return world.Find(std::string("LevelMusic/") + track)->GetComponent<TavoMusicHandler>()->IsPlaying();
    }
};

// 299.2 is rounded up to 300. Going from nothing shown to 300 is not treated as a rise, so the
// counters layer stays idle.
TEST_F(Hud, TheFirstShowingRoundsUpWithoutATimeBonus) {
    ASSERT_TRUE(Load(299.2f));
    Frames(2);
    EXPECT_EQ(Label("timer"), "300");
    EXPECT_EQ(CounterState(), "Idle") << "the first showing is no time pickup";
}

TEST_F(Hud, TheCountdownShowsWholeSecondsAndBumpsOnlyWhenItRises) {
    ASSERT_TRUE(Load(12.4f));
    Frames(2);
    EXPECT_EQ(Label("timer"), "013");
    TavoGlobalVariables::timer = 22.4f;  // a time pickup
    Frames(1);
    EXPECT_EQ(Label("timer"), "023");
    EXPECT_EQ(CounterState(), "TimeBump");
    // At 0.02 s a frame this is 0.6 s, time for the bump to end, so that the idle check after the
    // fall can't be confused by the earlier bump.
    Frames(30);
    ASSERT_EQ(CounterState(), "Idle");
    TavoGlobalVariables::timer = 12.0f;
    Frames(1);
    TavoGlobalVariables::timer = 11.9f;
    Frames(1);
    EXPECT_EQ(Label("timer"), "012");
    EXPECT_EQ(CounterState(), "Idle") << "counting down is no pickup";
}

TEST_F(Hud, TheCountdownRunsOnScaledTimeOnceReleased) {
    ASSERT_TRUE(Load(100.0f));
    Frames(1);
    // The countdown is held until this flag is cleared; the stage has no spawn point to release
    // it.
    TavoGlobalVariables::pauseTimers = false;
    world.GetTime().SetTimeScale(0.5f);
    Frames(50);  // 1 s of real time at half speed
    // 50 frames * 0.02 s * 0.5 = 0.5 s of game time, taken from the countdown and added to the
    // completion time. The remaining 99.5 still shows as 100.
    EXPECT_NEAR(TavoGlobalVariables::timer, 99.5f, 0.05f);
    EXPECT_NEAR(TavoGlobalVariables::completionTime, 0.5f, 0.05f);
    EXPECT_EQ(Label("timer"), "100");
}

TEST_F(Hud, LivesShowGainsAtOnceAndDropsOnlyAfterTheReload) {
    TavoSaveSlotData::SetInt("lives", 4);
    ASSERT_TRUE(Load());
    Frames(2);
    EXPECT_EQ(Label("lives"), "4");
    TavoGlobalVariables::lives = 5;
    Frames(1);
    EXPECT_EQ(Label("lives"), "5");
    EXPECT_EQ(CounterState(), "LifeBump");
    // A loss during play leaves the old number in place: the count is now 3 but the label keeps 5.
    TavoGlobalVariables::lives = 3;
    Frames(1);
    EXPECT_EQ(Label("lives"), "5");
}

TEST_F(Hud, LifeGainsAboveEightUnlockTheLivesAchievements) {
    TavoSaveSlotData::SetInt("lives", 8);
    ASSERT_TRUE(Load());
    // The probe sits on the same object as the services relay, so it receives the unlock message
    // sent there.
    engine::Object* services = world.CreateObject("OrbelServices");
    auto* probe = services->AddComponent<UnlockProbe>();
    services->AddComponent<OrbelGamesideRelay>();
    Frames(2);
    using Unlocks = std::vector<std::string>;
    // The rows run in order, each compared with the count before it, starting from the saved 8.
    // Each gain that ends at 9 or more asks for "9Lives" again, 100 adds "100Lives", and the fall
    // to 7 asks for nothing.
    const std::pair<int, Unlocks> gains[] = {
        {9, {"9Lives"}}, {10, {"9Lives"}}, {99, {"9Lives"}}, {100, {"9Lives", "100Lives"}}, {7, {}}};
    for (const auto& [lives, expected] : gains) {
        // Emptied for each row, so the list holds only what this one change caused.
        probe->unlocks.clear();
        TavoGlobalVariables::lives = lives;
        Frames(1);
        EXPECT_EQ(probe->unlocks, expected) << lives;
    }
}

TEST_F(Hud, CoinsAndStarsFollowTheGameState) {
    TavoSaveSlotData::SetInt("coins", 98);
    TavoSaveSlotData::SetIntArray("Stagestars", std::vector<int32_t>{0, 2, 4});
    ASSERT_TRUE(Load());
    Frames(2);
    EXPECT_EQ(Label("coins"), "098");
    EXPECT_EQ(TavoGlobalVariables::currentLevelName, "Stage");
    // The coin counter bumps here although the number falls from 98 to 0, unlike the countdown,
    // which bumps only on a rise.
    TavoGlobalVariables::coins = 0;  // a hundred: a life instead
    TavoGlobalVariables::stars[0] = 1;
    Frames(1);
    EXPECT_EQ(Label("coins"), "000");
    EXPECT_EQ(CounterState(), "CoinBump");
    // The first star comes from the change made during play, the other two from the saved array.
    // Each code must reach the animator both as its parameter and as the state it selects.
    const int expected[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        auto* star = world.Find("HUDCanvas/Star" + std::to_string(i))->GetComponent<engine::Animator>();
        EXPECT_EQ(star->GetInteger("starValue"), expected[i]) << "star " << i;
        EXPECT_EQ(star->CurrentStateName(), "Code" + std::to_string(expected[i])) << "star " << i;
    }
}

// The globals are filled with leftovers and nothing is saved for them, so the load itself must
// replace them with the starting values.
TEST_F(Hud, ANewSlotStartsWithFiveLivesNoCoinsAndNoStars) {
    TavoGlobalVariables::lives = 1;
    TavoGlobalVariables::coins = 50;
    TavoGlobalVariables::stars = {4, 4, 4};
    ASSERT_TRUE(Load());
    Frames(1);
    EXPECT_EQ(TavoGlobalVariables::lives, 5);
    EXPECT_EQ(TavoGlobalVariables::coins, 0);
    EXPECT_EQ(TavoGlobalVariables::stars, (StarArray{0, 0, 0}));
}

TEST_F(Hud, ADeathWithTheCountdownAtZeroIsTimeUp) {
    ASSERT_TRUE(Load());
    // With 0.4 s left the death is an ordinary one; at -0.3 the time is over and the other
    // animation plays. The countdown is held, so the value set here is still there when the death
    // is handled.
    for (float left : {0.4f, -0.3f}) {
        SCOPED_TRACE(left);
        // Each value needs a newly loaded stage, because the manager remembers that a death was
        // handled.
        ASSERT_TRUE(world.LoadSceneNow("Stage"));
        Frames(1);
        TavoGlobalVariables::timer = left;  // the countdown ran out, or nearly
        Frames(1);
        world.Find("HUDCanvas")->SendMessage("PlayerDead");
        Frames(80);  // 1.6 s
        ASSERT_TRUE(Manager()->DeathHandled());
        EXPECT_EQ(HudAnimator()->CurrentStateName(0), left > 0 ? "Death" : "TimesUp");
    }
}

// A change stops the old track and starts the new one. Asking for the current track does nothing.
TEST_F(Hud, MusicZonesChangeTracksOnlyToAnotherExistingOne) {
    ASSERT_TRUE(Load());
    Frames(1);
    EXPECT_TRUE(Playing("Track0"));
    Config()->ChangeMusic(2);
    EXPECT_FALSE(Playing("Track0"));
    EXPECT_TRUE(Playing("Track2"));
    Config()->ChangeMusic(2);  // already playing: not restarted, not stopped
    EXPECT_TRUE(Playing("Track2"));
    // With three tracks the valid numbers are 0 to 2, so these lie just outside either end. The
    // current number and the music must both stay as they were.
    for (int bad : {3, -1}) {
        Config()->ChangeMusic(bad);
        EXPECT_EQ(Config()->currentMusicTrack, 2) << bad;
        EXPECT_TRUE(Playing("Track2")) << bad;
    }
    EXPECT_TRUE(log.Contains("no music track 3")) << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace game::testing
