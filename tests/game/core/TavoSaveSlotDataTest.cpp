/*
 * Checks the per-slot preferences: keys prefixed with the current slot, defaults for absent keys,
 * star records of fixed length, and a round trip of the key catalogue through the file. The static
 * saveSlot decides which slot a call works on, so tests set it before each group of calls. The
 * fixture's Store gives the raw, fully prefixed view of the same data, and Reopen shows what a
 * flush really saved.
 */
#include "game/core/TavoSaveSlotData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsArrayCodec.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

using TavoSaveSlotDataTest = testing::GameCoreTest;

TEST_F(TavoSaveSlotDataTest, SlotPrefixKeepsTheSlotsApart) {
    TavoSaveSlotData::saveSlot = 1;
    TavoSaveSlotData::SetInt("coins", 42);
    // Reads the raw store to pin the key format: the prefix "slot1" and "coins" are joined with no
    // separator.
    EXPECT_EQ(Store().GetInt("slot1coins"), 42);
    EXPECT_EQ(TavoSaveSlotData::SlotKey("coins"), "slot1coins");

    TavoSaveSlotData::saveSlot = 2;
    EXPECT_EQ(TavoSaveSlotData::SlotKey("level1-1stars"), "slot2level1-1stars");
    EXPECT_FALSE(TavoSaveSlotData::HasKey("coins"));
    EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), 0);
    // Writing 7 for slot 2 must leave slot 1's 42 alone, which is checked after switching back.
    TavoSaveSlotData::SetInt("coins", 7);
    EXPECT_TRUE(TavoSaveSlotData::HasKey("coins"));

    TavoSaveSlotData::saveSlot = 1;
    EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), 42);
    TavoSaveSlotData::saveSlot = 0;
    EXPECT_FALSE(TavoSaveSlotData::HasKey("coins"));
}

TEST_F(TavoSaveSlotDataTest, AbsentKeysReadAsDefaults) {
    // Opened before the reads, because an absent key must stay silent, unlike the corrupt text in
    // the star test, which is logged.
    engine::LogCapture log;
    EXPECT_FALSE(TavoSaveSlotData::HasKey("lives"));
    EXPECT_EQ(TavoSaveSlotData::GetInt("lives"), 0);
    EXPECT_EQ(TavoSaveSlotData::GetFloat("level1-1bestTime"), 0.0f);
    EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "");
    EXPECT_FALSE(TavoSaveSlotData::GetBool("hasPlayed"));
    EXPECT_EQ(TavoSaveSlotData::GetVector3("continueLastCheckpoint"), glm::vec3(0.0f));
    EXPECT_TRUE(TavoSaveSlotData::GetIntArray("continueStars").empty());
    EXPECT_TRUE(TavoSaveSlotData::GetBoolArray("savedTriggerStates").empty());
    // The same absence gives an empty vector from GetIntArray but three zeros from GetStars, so
    // callers can index stars without a size check.
    EXPECT_EQ(TavoSaveSlotData::GetStars("level1-1stars"), (StarArray{0, 0, 0}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TavoSaveSlotDataTest, StarRecordsAlwaysHoldThree) {
    struct Case {
        std::vector<std::int32_t> stored;
        StarArray read;
    };
    const Case cases[] = {
        {{4}, {4, 0, 0}},
        {{1, 2}, {1, 2, 0}},
        {{3, 0, 2}, {3, 0, 2}},
        {{1, 2, 3, 4, 4}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Written as plain int arrays, so that lengths other than three reach GetStars. Short ones
        // are padded with zeros and long ones cut after three.
        TavoSaveSlotData::SetIntArray("level2-Sstars", c.stored);
        EXPECT_EQ(TavoSaveSlotData::GetStars("level2-Sstars"), c.read) << c.stored.size();
    }
    // Goes around the codec to plant text that does not decode. The key is spelled out in full,
    // and saveSlot is still 0 here.
    Store().SetString("slot0level2-Sstars", "garbage");
    engine::LogCapture log;
    EXPECT_EQ(TavoSaveSlotData::GetStars("level2-Sstars"), (StarArray{0, 0, 0}));
    EXPECT_TRUE(log.Contains("Corrupt preference file for slot0level2-Sstars"));

    // Replaces the corrupt text; reading it back with GetIntArray shows that stars are stored as
    // an ordinary int array.
    TavoSaveSlotData::SetStars("level2-Sstars", {2, 0, 4});
    EXPECT_EQ(TavoSaveSlotData::GetIntArray("level2-Sstars"), (std::vector<std::int32_t>{2, 0, 4}));
}

// The whole key catalogue, written for all three slots with values that differ per slot and key,
// survives a flush and a reopen of the file, and each slot reads back only its own values.
TEST_F(TavoSaveSlotDataTest, EveryKeyRoundTripsThroughTheFile) {
    // Chooses which member of Value a key uses and which accessor pair writes and checks it.
    enum class Kind { Int, Float, String, Bool, Vector3, IntArray, BoolArray };
    struct Key {
        std::string name;
        Kind kind;
    };
    // Names without the slot prefix, which SlotKey adds on writing. The list is not const because
    // the level keys are appended below.
    std::vector<Key> slotKeys = {
        {"hasPlayed", Kind::Bool},
        {"lives", Kind::Int},
        {"coins", Kind::Int},
        {"currentPowerUp", Kind::Int},
        {"levelToSelect", Kind::String},
        {"specialLevelUnlocked", Kind::BoolArray},
        {"continueLevel", Kind::String},
        {"continueLastCheckpoint", Kind::Vector3},
        {"continueLastCheckpointAngle", Kind::Float},
        {"continuePowerUp", Kind::Int},
        {"continueCoins", Kind::Int},
        {"continueTimer", Kind::Float},
        {"continueCompletionTime", Kind::Float},
        {"continueStars", Kind::IntArray},
        {"savedTriggerLevel", Kind::String},
        {"savedTriggerStates", Kind::BoolArray},
        {"soundVolume", Kind::Float},
    };
    std::vector<std::string> levels;
    // Five worlds of six stages give 30 levels, and the special stages below add 11, 41 in all.
    for (int world = 1; world <= 5; ++world) {
        for (const char* stage : {"1", "2", "3", "4", "B", "S"}) {
            levels.push_back("level" + std::to_string(world) + "-" + stage);
        }
    }
    for (int stage = 1; stage <= 11; ++stage) levels.push_back("levelS-" + std::to_string(stage));
    // Six keys for each of the 41 levels make 246, and with the 17 above there are 263 keys per
    // slot.
    for (const auto& level : levels) {
        slotKeys.push_back({level + "stars", Kind::IntArray});
        slotKeys.push_back({level + "bestTime", Kind::Float});
        slotKeys.push_back({level + "isCompleted", Kind::Bool});
        slotKeys.push_back({level + "isLocked", Kind::Bool});
        slotKeys.push_back({level + "isStarLocked", Kind::Bool});
        slotKeys.push_back({level + "isNew", Kind::Bool});
    }
    // Stored under their bare names. soundVolume is in both lists on purpose, as the bare key and
    // "slot0soundVolume" must not collide. The check lambda has no global case for vectors or
    // arrays, so adding such a kind here fails the test.
    const std::vector<Key> globalKeys = {
        {"previousSelectedSlot", Kind::Int},
        {"languageIndex", Kind::Int},
        {"musicVolume", Kind::Float},
        {"soundVolume", Kind::Float},
        {"anchorJoystick", Kind::Bool},
        {"visibleJoystick", Kind::Bool},
        {"staticJoystick", Kind::Bool},
        {"Gdpr.IsGdprApplicable", Kind::Int},
        {"Gdpr.IsGdprConsentGiven", Kind::Int},
        {"Orbel.SocialManager.ignoreGoogleAutoSignInKey", Kind::Int},
        {"Orbel.HasReviewed", Kind::Int},
        {"Orbel.NextReviewPrompt", Kind::String},
        {"OrbelNewsLaunches", Kind::Int},
        {"input.bindings", Kind::String},  // the engine's, for rebound controls
    };
    // Ties the literal in the table to the engine's default, so a change there shows up here.
    ASSERT_EQ(engine::InputSettings{}.bindingsKey, "input.bindings");

    // seed is unique per (slot, key), so a value read from the wrong slot or key shows.
    struct Value {
        int i;
        float f;
        std::string s;
        bool b;
        glm::vec3 v;
        std::vector<std::int32_t> ints;
        std::vector<bool> bools;
    };
    // Derives a value of every kind from one number. Seed 7 gives i = 217 - 500 = -283, f = 1.75 -
    // 3 = -1.25, b = true, ints {2, 3, 4, 7} and eight bools, true at 2 and 5.
    auto valueFor = [](int seed) {
        Value v;
        v.i = seed * 31 - 500;
        v.f = static_cast<float>(seed) * 0.25f - 3.0f;
        v.s = "text-" + std::to_string(seed);
        // A bool cannot be unique per seed, but it alternates, so neighbouring keys differ.
        v.b = seed % 2 == 1;
        v.v = {static_cast<float>(seed), -0.5f * static_cast<float>(seed),
               1.0f / static_cast<float>(seed + 1)};
        // The first three entries repeat every five seeds; the seed itself at the end makes the
        // array unique.
        v.ints = {seed % 5, (seed + 1) % 5, (seed + 2) % 5, seed};
        // Lengths vary from 1 to 13, so packed bits can need one byte or two: seed 5 gives 6
        // entries and seed 268 gives 9.
        v.bools.resize(1 + seed % 13);
        for (std::size_t k = 0; k < v.bools.size(); ++k) v.bools[k] = (seed + k) % 3 == 0;
        return v;
    };
    // Writes through the slot store (slot >= 0) or with full keys (slot < 0: global keys).
    auto write = [](int slot, const Key& key, const Value& v) {
        // Must come before SlotKey, which builds the prefix from saveSlot.
        if (slot >= 0) TavoSaveSlotData::saveSlot = slot;
        const std::string full = slot >= 0 ? TavoSaveSlotData::SlotKey(key.name) : key.name;
        auto& prefs = PlayerPrefs();
        switch (key.kind) {
            case Kind::Int:
                prefs.SetInt(full, v.i);
                break;
            case Kind::Float:
                prefs.SetFloat(full, v.f);
                break;
            case Kind::String:
                prefs.SetString(full, v.s);
                break;
            case Kind::Bool:
                PrefsArrayCodec::SetBool(full, v.b);
                break;
            case Kind::Vector3:
                PrefsArrayCodec::SetVector3(full, v.v);
                break;
            case Kind::IntArray:
                PrefsArrayCodec::SetIntArray(full, v.ints);
                break;
            case Kind::BoolArray:
                PrefsArrayCodec::SetBoolArray(full, v.bools);
                break;
        }
    };
    auto check = [](int slot, const Key& key, const Value& v) {
        // Every key shares these few expectations, so the trace is what tells which slot and key
        // failed.
        SCOPED_TRACE("slot " + std::to_string(slot) + " key " + key.name);
        if (slot < 0) {
            auto& prefs = PlayerPrefs();
            switch (key.kind) {
                case Kind::Int:
                    EXPECT_EQ(prefs.GetInt(key.name), v.i);
                    break;
                case Kind::Float:
                    EXPECT_EQ(prefs.GetFloat(key.name), v.f);
                    break;
                case Kind::String:
                    EXPECT_EQ(prefs.GetString(key.name), v.s);
                    break;
                case Kind::Bool:
                    EXPECT_EQ(PrefsArrayCodec::GetBool(key.name), v.b);
                    break;
                default:
                    FAIL() << "no global key of this kind";
            }
            return;
        }
        TavoSaveSlotData::saveSlot = slot;
        // A stored false or 0 reads the same as an absent key, so only HasKey proves that it was
        // saved.
        EXPECT_TRUE(TavoSaveSlotData::HasKey(key.name));
        switch (key.kind) {
            case Kind::Int:
                EXPECT_EQ(TavoSaveSlotData::GetInt(key.name), v.i);
                break;
            case Kind::Float:
                EXPECT_EQ(TavoSaveSlotData::GetFloat(key.name), v.f);
                break;
            case Kind::String:
                EXPECT_EQ(TavoSaveSlotData::GetString(key.name), v.s);
                break;
            case Kind::Bool:
                EXPECT_EQ(TavoSaveSlotData::GetBool(key.name), v.b);
                break;
            case Kind::Vector3:
                EXPECT_EQ(TavoSaveSlotData::GetVector3(key.name), v.v);
                break;
            case Kind::IntArray:
                EXPECT_EQ(TavoSaveSlotData::GetIntArray(key.name), v.ints);
                break;
            case Kind::BoolArray:
                EXPECT_EQ(TavoSaveSlotData::GetBoolArray(key.name), v.bools);
                break;
        }
    };
    // The seed restarts at 0 on each call and the order is fixed, so write and check compute the
    // same value for the same key. The slots take seeds 0 to 788 and the global keys, passed with
    // slot -1, take 789 to 802.
    auto forEach = [&](auto&& fn) {
        int seed = 0;
        for (int slot = 0; slot < 3; ++slot) {
            for (const auto& key : slotKeys) fn(slot, key, valueFor(seed++));
        }
        for (const auto& key : globalKeys) fn(-1, key, valueFor(seed++));
    };

    forEach(write);
    ASSERT_TRUE(FlushPlayerPrefs());
    // "lives" in slot 0 has seed 1, so the check below must find 31 - 500 = -469 again.
    PlayerPrefs().SetInt("slot0lives", 12345);  // never flushed, so lost on reopen
    Reopen();
    // Opened after the reopen, so it covers the decoding of every key during the check.
    engine::LogCapture log;
    forEach(check);
    EXPECT_TRUE(log.Lines().empty());
    // 3 * 263 + 14 = 803 entries; a stray key or two names falling on the same key would change
    // the count.
    EXPECT_EQ(Store().Entries().size(), 3 * slotKeys.size() + globalKeys.size());
}

}  // namespace
}  // namespace game
