/*
 * Exercises the layer that keeps bools, arrays and vectors in the preferences store, and what it
 * returns and logs when a value is absent, refused or damaged. The fixture tests reach one store
 * two ways, through `PrefsArrayCodec` and directly through `Store()`, so they can plant raw text
 * and check exactly what was written. Where the log matters, a `LogCapture` is opened just before
 * the calls being judged, so earlier writes cannot add lines to it. The last test does without the
 * fixture because it swaps the global store itself.
 */
#include "game/core/PrefsArrayCodec.h"
#include "game/core/PrefsEncoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/PlayerPrefs.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

using PrefsArrayCodecTest = testing::GameCoreTest;

TEST_F(PrefsArrayCodecTest, BoolsAreStoredAsOneOrZero) {
    EXPECT_TRUE(PrefsArrayCodec::SetBool("on", true));
    EXPECT_TRUE(PrefsArrayCodec::SetBool("off", false));
    EXPECT_EQ(Store().TypeOf("on"), engine::PrefType::Int);
    EXPECT_EQ(Store().GetInt("on"), 1);
    EXPECT_EQ(Store().GetInt("off"), 0);

    Store().SetInt("two", 2);
    Store().SetInt("minusOne", -1);
    Store().SetFloat("floatOne", 1.0f);
    Store().SetString("textOne", "1");
    EXPECT_TRUE(PrefsArrayCodec::GetBool("on"));
    // Only an int that equals 1 reads as true. Other ints, a float or text that looks like 1, and
    // an absent key all read as false.
    for (const char* key : {"off", "two", "minusOne", "floatOne", "textOne", "missing"}) {
        EXPECT_FALSE(PrefsArrayCodec::GetBool(key)) << key;
    }
}

TEST_F(PrefsArrayCodecTest, ArraysRoundTripThroughTheStore) {
    // Includes a negative number and the largest int, so both sign and full width must survive.
    const std::vector<std::int32_t> ints = {3, -4, 0, 2147483647};
    // Ten entries need more than one byte of packed bits, so the round trip crosses a byte edge.
    const std::vector<bool> bools = {true, true, false, false, true, false, true, true, false, true};
    ASSERT_TRUE(PrefsArrayCodec::SetIntArray("ints", ints));
    ASSERT_TRUE(PrefsArrayCodec::SetBoolArray("bools", bools));
    ASSERT_TRUE(PrefsArrayCodec::SetVector3("vec", {1.5f, -2.0f, 1e-7f}));
    // Pins the stored form, not just the round trip: one type byte and four ints of four bytes
    // make 17 bytes, which Base64 pads out to 24 characters.
    EXPECT_EQ(Store().GetString("ints"), "AQMAAAD8////AAAAAP///38=");

    engine::LogCapture log;
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("ints"), ints);
    EXPECT_EQ(PrefsArrayCodec::GetBoolArray("bools"), bools);
    EXPECT_EQ(PrefsArrayCodec::GetVector3("vec"), glm::vec3(1.5f, -2.0f, 1e-7f));
    // Absent keys read as empty without complaint.
    EXPECT_TRUE(PrefsArrayCodec::GetIntArray("none").empty());
    EXPECT_TRUE(PrefsArrayCodec::GetBoolArray("none").empty());
    // An absent vector reads as zero, so a caller cannot tell it from a stored zero vector by the
    // result alone.
    EXPECT_EQ(PrefsArrayCodec::GetVector3("none"), glm::vec3(0.0f));
    EXPECT_TRUE(log.Lines().empty());
}

// The stored count is the array's length: entries the text does not hold read as false, and only a
// count past the bound of any real array is damage.
TEST_F(PrefsArrayCodecTest, BoolArrayHasExactlyItsStoredCount) {
    Store().SetString("tenOfEight", "AgoAAAD/");      // 02 0A 00 00 00 FF
    // One more than the bound of 65536.
    Store().SetString("beyondTheBound", "AgEAAQAB");  // count 65537
    engine::LogCapture log;
    std::vector<bool> ten(10, true);
    // The single stored byte covers entries 0 to 7; the count of 10 adds 8 and 9, which have no
    // bits behind them.
    ten[8] = ten[9] = false;
    EXPECT_EQ(PrefsArrayCodec::GetBoolArray("tenOfEight"), ten);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(PrefsArrayCodec::GetBoolArray("beyondTheBound").empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Corrupt preference file for beyondTheBound"});

    // What could not be read back is not written.
    EXPECT_TRUE(PrefsArrayCodec::SetBoolArray("atTheBound", std::vector<bool>(kMaxBoolArrayEntries, true)));
    // The bound itself is allowed, both in writing and in reading.
    EXPECT_EQ(PrefsArrayCodec::GetBoolArray("atTheBound").size(), std::size_t(kMaxBoolArrayEntries));
    EXPECT_FALSE(
        PrefsArrayCodec::SetBoolArray("beyondTheBound", std::vector<bool>(kMaxBoolArrayEntries + 1)));
    // The refused write leaves the text planted at the top of this test in place.
    EXPECT_EQ(Store().GetString("beyondTheBound"), "AgEAAQAB");
}

TEST_F(PrefsArrayCodecTest, Vector3NeedsThreeFloatsAndIgnoresMore) {
    ASSERT_TRUE(PrefsArrayCodec::SetFloatArray("two", std::vector<float>{1.0f, 2.0f}));
    ASSERT_TRUE(PrefsArrayCodec::SetFloatArray("four", std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    engine::LogCapture log;
    // A vector is stored as a float array. Too few floats give the zero vector as a whole, not a
    // partly filled one, and this is not logged as damage.
    EXPECT_EQ(PrefsArrayCodec::GetVector3("two"), glm::vec3(0.0f));
    EXPECT_EQ(PrefsArrayCodec::GetVector3("four"), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsArrayCodecTest, EmptyArraysAreRefusedAndKeepTheOldValue) {
    PrefsArrayCodec::SetIntArray("slot0ints", std::vector<std::int32_t>{7});
    PrefsArrayCodec::SetFloatArray("slot0floats", std::vector<float>{7.0f});
    PrefsArrayCodec::SetBoolArray("slot0bools", {true});
    // Taken before the refused writes, to show afterwards that the old texts are unchanged.
    const std::string before[] = {Store().GetString("slot0ints"), Store().GetString("slot0floats"),
                                  Store().GetString("slot0bools")};

    engine::LogCapture log;
    EXPECT_FALSE(PrefsArrayCodec::SetIntArray("slot0ints", {}));
    EXPECT_FALSE(PrefsArrayCodec::SetFloatArray("slot0floats", {}));
    EXPECT_FALSE(PrefsArrayCodec::SetBoolArray("slot0bools", {}));
    // This key was never written, so the refusal must not create it either.
    EXPECT_FALSE(PrefsArrayCodec::SetIntArray("slot0never", {}));
    // One line for each refusal, in call order. The type is spelled Int32, Float or bool, and the
    // comparison is exact, so rewording a message breaks this test.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "The Int32 array cannot have 0 entries when setting slot0ints",
                               "The Float array cannot have 0 entries when setting slot0floats",
                               "The bool array cannot have 0 entries when setting slot0bools",
                               "The Int32 array cannot have 0 entries when setting slot0never",
                           }));
    EXPECT_EQ(Store().GetString("slot0ints"), before[0]);
    EXPECT_EQ(Store().GetString("slot0floats"), before[1]);
    EXPECT_EQ(Store().GetString("slot0bools"), before[2]);
    EXPECT_FALSE(Store().HasKey("slot0never"));
}

// Damaged stored values: each read logs exactly one error naming the full key, gives the safe
// result and leaves the stored value alone.
TEST_F(PrefsArrayCodecTest, DamagedValuesAreReportedAndReadAsEmpty) {
    struct Case {
        const char* stored;  // nullptr: the key holds the int 5 instead of text
        // Performs the read and judges its result in one go, so it must run after the value is
        // stored and while the log is being captured.
        std::function<bool()> readsSafe;
        const char* error;
    };
    const std::string key = "slot2level1-1stars";
    // Two kinds of message are told apart. Text that decodes but holds another type is reported as
    // not being the wanted array, while text that cannot be decoded, or whose length or count
    // makes no sense, is reported as corrupt. One well-formed int array serves as the wrong type
    // for floats, vectors and bools alike.
    const Case cases[] = {
        {"AA==", [&] { return PrefsArrayCodec::GetIntArray(key).empty(); },
         "slot2level1-1stars is not a Int32 array"},
        {"AQAAAAABAAAAAgAAAA==", [&] { return PrefsArrayCodec::GetFloatArray(key).empty(); },
         "slot2level1-1stars is not a Float array"},
        {"AQAAAAABAAAAAgAAAA==", [&] { return PrefsArrayCodec::GetVector3(key) == glm::vec3(0.0f); },
         "slot2level1-1stars is not a Float array"},
        {"AQAAAAABAAAAAgAAAA==", [&] { return PrefsArrayCodec::GetBoolArray(key).empty(); },
         "slot2level1-1stars is not a boolean array"},
        {"AQAAAAABAAAAAgAAA", [&] { return PrefsArrayCodec::GetIntArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
        {"", [&] { return PrefsArrayCodec::GetIntArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
        {"", [&] { return PrefsArrayCodec::GetBoolArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
        {"AgMAAA==", [&] { return PrefsArrayCodec::GetBoolArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
        {"Av////8B", [&] { return PrefsArrayCodec::GetBoolArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
        {nullptr, [&] { return PrefsArrayCodec::GetIntArray(key).empty(); },
         "Corrupt preference file for slot2level1-1stars"},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            Store().SetString(key, c.stored);
        } else {
            // A value of another store type is reported as corrupt, unlike an absent key, which is
            // read in silence.
            Store().SetInt(key, 5);
        }
        // Opened afresh for each case after the write, so the single expected line can only come
        // from the read.
        engine::LogCapture log;
        EXPECT_TRUE(c.readsSafe()) << c.error;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.error});
        if (c.stored) {
            // Reading must neither repair nor delete the damaged value.
            EXPECT_EQ(Store().GetString(key), c.stored);
        } else {
            EXPECT_EQ(Store().GetInt(key), 5);
        }
    }
}

TEST(PlayerPrefs, FallsBackToOneInMemoryStore) {
    SetPlayerPrefs(nullptr);
    engine::LogCapture log;
    engine::PreferencesStore& fallback = PlayerPrefs();
    EXPECT_TRUE(fallback.IsMemoryOnly());
    // Compares addresses: a second call must return the same store, or values written to the
    // fallback would be lost between calls.
    EXPECT_EQ(&PlayerPrefs(), &fallback);

    engine::PreferencesStore mine{std::string(engine::PreferencesStore::kMemoryOnly)};
    SetPlayerPrefs(&mine);
    EXPECT_EQ(&PlayerPrefs(), &mine);
    // `mine` is local to this test, so the global pointer must be cleared before it is destroyed.
    // The earlier fallback then comes back, not a new one.
    SetPlayerPrefs(nullptr);
    EXPECT_EQ(&PlayerPrefs(), &fallback);
    // The warning comes once, when the fallback is first made (earlier in this process, perhaps).
    EXPECT_LE(log.Count("No preferences store was set"), 1);
}

}  // namespace
}  // namespace game
