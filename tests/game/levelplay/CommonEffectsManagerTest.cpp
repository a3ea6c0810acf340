// The effect pool: its layout, copies used in turn, restarts, and names it cannot play.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "tests/game/levelplay/LevelplayTestSupport.h"

namespace game::testing {
namespace {

// Plays an effect from its own first frame, as the heroine's spawn effect does.
class PlaysOnFirstFrame : public engine::Component {
    ENGINE_COMPONENT(PlaysOnFirstFrame, engine::Component)
  public:
    // Stays null when the manager refuses to play, which is how a test sees that the pool was not
    // ready.
    engine::Object* played = nullptr;
    void OnFirstFrame() override {
        // The result of Find is used unchecked, so the world must already hold an effects manager
        // when this component has its first frame.
        played = TavoCommonEffectsManager::Find(GetWorld())
                     ->PlayEffectAtLocation("Coin", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
};

class CommonEffects : public LevelplayTest {
  protected:
    // A level with "RequiredLevelObjects/CommonEffects" and effect templates kept in the scene, one
    // per entry of `entries` (name, maxInstances).
    void LoadLevel(std::vector<std::pair<std::string, int>> entries, bool templatesActive = true) {
        // The builder captures the entries by value because it is stored in the scene table and
        // must not depend on the parameters of this call.
        scenes.builders["Level"] = [=](engine::World& w, engine::Scene& s) {
            engine::Object* required = w.CreateObjectInScene("RequiredLevelObjects", s);
            engine::Object* effects = w.CreateObject("CommonEffects", required);
            // Moving the parent off the origin gives the position check its meaning: a copy left
            // at local zero would stand at x = 5, not at the world origin.
            effects->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
            engine::Object* templates = w.CreateObjectInScene("Templates", s);
            // This local hides the fixture's member of the same name. The member is set only after
            // the load, by looking the manager up in the world.
            auto* manager = effects->AddComponent<TavoCommonEffectsManager>();
            for (const auto& [name, count] : entries) {
                engine::Object* effect = w.CreateObject(name, templates);
                effect->AddComponent<EnableCounter>();
                effect->SetActive(templatesActive);
                manager->effectsNew.push_back({effect, count});
            }
        };
        ASSERT_TRUE(world.LoadSceneNow("Level"));
        // The pool is built during the first frame, not while the scene loads, so the checks below
        // need this step.
        Frames(1);
        manager = TavoCommonEffectsManager::Find(world);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->IsPoolBuilt());
    }
    engine::Object* Copy(size_t i) { return manager->effectsPool.at(i).Get(); }
    int Enables(size_t i) { return Copy(i)->GetComponent<EnableCounter>()->enables; }

    TavoCommonEffectsManager* manager = nullptr;
    const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Shows the layout: the copies of all entries lie in one flat list, entry after entry. Counts of
// 3, 0, -2 and 2 become 3, 1, 1 and 2, so the entries start at 0, 3, 4 and 5 and the list holds 7.
TEST_F(CommonEffects, ThePoolHoldsSwitchedOffCopiesNamedAsTheirTemplates) {
    // A second "Coin" entry replaces the first in the dictionary; too few instances count as one.
    LoadLevel({{"Coin", 3}, {"Star", 0}, {"Poof", -2}, {"Coin", 2}});
    EXPECT_EQ(manager->effectsPoolIndex, (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(manager->currentEffectInstance, (std::vector<int>{0, 0, 0, 0}));
    // The dictionary gives the entry's index, not a place in the pool: "Star" is entry 1 though
    // its copy is at 3. The replaced "Coin" entry keeps its three copies in the pool, but its name
    // no longer leads to them.
    EXPECT_EQ(manager->effectsDictionary.at("Coin"), 3);
    EXPECT_EQ(manager->effectsDictionary.at("Star"), 1);
    ASSERT_EQ(manager->effectsPool.size(), 7u);
    const char* names[] = {"Coin", "Coin", "Coin", "Star", "Poof", "Coin", "Coin"};
    for (size_t i = 0; i < 7; ++i) {
        engine::Object* copy = Copy(i);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), names[i]);
        EXPECT_EQ(copy->Parent(), &manager->GetObject());
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(0.0f)) << "made at the origin";
        EXPECT_EQ(Enables(i), 1) << "each copy is enabled once as it is made";
    }
}

// The count of 1 shows that each copy is switched on and then off while the pool is made, even
// when its template was off, so what a copy does on its first enable is done before play.
TEST_F(CommonEffects, CopiesOfTemplatesSwitchedOffAreStillEnabledOnceAsTheyAreMade) {
    LoadLevel({{"Coin", 2}}, false);
    EXPECT_EQ(Enables(0), 1);
    EXPECT_EQ(Enables(1), 1);
    EXPECT_FALSE(Copy(0)->ActiveSelf());
}

TEST_F(CommonEffects, AnEntryUsesItsCopiesInTurnOldestFirst) {
    // "Star" comes first so that the "Coin" copies start at 1, which would expose a pick that
    // forgets the entry's start.
    LoadLevel({{"Star", 1}, {"Coin", 3}});
    std::vector<engine::Object*> used;
    for (int i = 0; i < 5; ++i) {
        glm::vec3 where(float(i), 2.0f, 0.0f);
        glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        engine::Object* played = manager->PlayEffectAtLocation("Coin", where, turn);
        ASSERT_NE(played, nullptr);
        EXPECT_TRUE(played->ActiveInHierarchy());
        EXPECT_NEAR(glm::distance(played->GetTransform().Position(), where), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(played->GetTransform().Rotation(), turn), 1.0f, 1e-5f);
        used.push_back(played);
    }
    // Play number i uses the copy at 1 + i % 3, so five plays give 1, 2, 3, 1, 2. The instance
    // counter keeps counting plays and is not wrapped, hence 5 below.
    EXPECT_EQ(used, (std::vector<engine::Object*>{Copy(1), Copy(2), Copy(3), Copy(1), Copy(2)}));
    EXPECT_EQ(manager->currentEffectInstance, (std::vector<int>{0, 5}));
    EXPECT_EQ(Enables(1), 3) << "made, then played twice";
    EXPECT_EQ(Enables(3), 2);
    EXPECT_FALSE(Copy(0)->ActiveSelf()) << "the other entry is untouched";
}

TEST_F(CommonEffects, PlayingAShowingEffectRestartsIt) {
    // A count of 0 gives a single copy, so the second play has to take the one already showing.
    LoadLevel({{"Poof", 0}});
    manager->PlayEffectAtLocation("Poof", glm::vec3(1.0f), kNoRotation);
    auto* counter = Copy(0)->GetComponent<EnableCounter>();
    // Read after the first play, since making the pool has already switched the copy off once. A
    // restart must add exactly one disable, and the enables are one from the making plus two
    // plays.
    int disables = counter->disables;
    manager->PlayEffectAtLocation("Poof", glm::vec3(2.0f), kNoRotation);
    EXPECT_EQ(counter->disables, disables + 1);
    EXPECT_EQ(counter->enables, 3);
    EXPECT_NEAR(Copy(0)->GetTransform().Position().x, 2.0f, 1e-5f);
}

TEST_F(CommonEffects, NamesItCannotPlayAreLoggedAndPlayNothing) {
    LoadLevel({{"Coin", 2}});
    engine::LogCapture log;
    for (const char* name : {"NoSuchEffect", ""}) {
        EXPECT_EQ(manager->PlayEffectAtLocation(name, glm::vec3(1.0f), kNoRotation), nullptr);
        // The name is joined to the text without a space. For the empty name this check is already
        // met by the earlier message, so the count of 2 below is what proves that both calls
        // logged.
        EXPECT_TRUE(
            log.Contains(std::string("CommonEffectsPlayEffectAtLocation can not play effect") + name));
    }
    EXPECT_EQ(log.Count("PlayEffectAtLocation can not play effect"), 2);
    EXPECT_FALSE(Copy(0)->ActiveSelf()) << "never the catalogue's first entry";
    EXPECT_FALSE(Copy(1)->ActiveSelf());
    // A refused name must not use up a turn, so the entry's counter stays at 0.
    EXPECT_EQ(manager->currentEffectInstance, (std::vector<int>{0}));
}

TEST_F(CommonEffects, EffectsPlayedBeforeThePoolExistsPlayNothing) {
    engine::Object* effects = world.CreateObject("CommonEffects");
    engine::Object* coin = world.CreateObject("Coin");
    auto* early = effects->AddComponent<TavoCommonEffectsManager>();
    early->effectsNew.push_back({coin, 1});
    engine::LogCapture log;
    // The entry is listed, but no frame has run and there are no copies yet. The call takes the
    // same logged path as an unknown name, and the same call works after one frame.
    EXPECT_EQ(early->PlayEffectAtLocation("Coin", glm::vec3(0.0f), kNoRotation), nullptr);
    EXPECT_TRUE(log.Contains("CommonEffectsPlayEffectAtLocation can not play effectCoin"));
    Frames(1);
    EXPECT_NE(early->PlayEffectAtLocation("Coin", glm::vec3(0.0f), kNoRotation), nullptr);
}

TEST_F(CommonEffects, ThePoolIsReadyForLevelObjectsThatPlayOnTheirFirstFrame) {
    // The player comes first in the scene, the effects manager later.
    auto* player = world.CreateObject("Player")->AddComponent<PlaysOnFirstFrame>();
    engine::Object* effects = world.CreateObject("CommonEffects");
    effects->AddComponent<TavoCommonEffectsManager>()->effectsNew.push_back({world.CreateObject("Coin"), 1});
    // Both objects have their first frame in this one step. The pool must be complete by the time
    // the player's OnFirstFrame runs, although the player was created earlier.
    Frames(1);
    EXPECT_NE(player->played, nullptr);
}

TEST_F(CommonEffects, AnEntryWithoutATemplateIsReportedAndSkipped) {
    engine::Object* effects = world.CreateObject("CommonEffects");
    engine::Object* coin = world.CreateObject("Coin");
    auto* pool = effects->AddComponent<TavoCommonEffectsManager>();
    pool->effectsNew = {{nullptr, 4}, {coin, 2}};
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("effect entry 0 has no object to copy"));
    // The skipped entry keeps its index but takes no room, so both entries start at 0. Its count
    // of 4 adds nothing, and "Coin" plays from the first slot.
    EXPECT_EQ(pool->effectsPoolIndex, (std::vector<int>{0, 0}));
    EXPECT_EQ(pool->effectsPool.size(), 2u);
    EXPECT_EQ(pool->PlayEffectAtLocation("Coin", glm::vec3(0.0f), kNoRotation), pool->effectsPool[0].Get());
}

}  // namespace
}  // namespace game::testing
