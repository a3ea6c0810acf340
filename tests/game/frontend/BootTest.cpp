// The boot: the language chosen from the system or the store, the text tables and their parser,
// the permission and consent steps, and the scenes it passes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/BootConsent.h"
#include "game/frontend/Languages.h"
#include "game/frontend/TextTable.h"
#include "game/platform/FakePlatform.h"
#include "game/platform/PlatformServices.h"
#include "tests/game/frontend/FrontEndRun.h"

namespace game {
namespace {

// The indices follow the order of the table names in the TextTables test below, from English at 0
// to Russian at 10.
TEST(Languages, SystemLocaleMapsToTheElevenIndices) {
    struct Case {
        const char* locale;
        int index;
        int fontSlot;
    };
    // Both separators, an encoding suffix and capitals are accepted. A language without a table,
    // such as Dutch, and an empty locale give 0. For Chinese a named script outranks the region:
    // zh-HK is 5, yet zh-Hans-HK is 4.
    const Case cases[] = {
        {"en", 0, 0},         {"en-US", 0, 0}, {"nl", 0, 0},          {"nl-NL", 0, 0}, {"fr-CA", 1, 0},
        {"es", 2, 0},         {"de", 3, 0},    {"de_DE.UTF-8", 3, 0}, {"zh", 4, 1},    {"zh-CN", 4, 1},
        {"zh-SG", 4, 1},      {"zh_TW", 5, 1}, {"zh-HK", 5, 1},       {"zh-MO", 5, 1}, {"zh-Hant-TW", 5, 1},
        {"zh-Hans-HK", 4, 1}, {"it", 6, 0},    {"ja", 7, 2},          {"ja-JP", 7, 2}, {"ko", 8, 3},
        {"pt-BR", 9, 0},      {"ru", 10, 4},   {"RU", 10, 4},         {"", 0, 0},
    };
    for (const Case& c : cases) {
        const int index = LanguageIndexForLocale(c.locale);
        EXPECT_EQ(index, c.index) << c.locale;
        EXPECT_EQ(FontSlotForLanguage(index), c.fontSlot) << c.locale;
    }
}

TEST(TextTable, SplitsAtLineFeedsAndTheFirstTwoCommas) {
    // The parser adds to the table it is given rather than clearing it, which the two older
    // entries make visible.
    TavoGlobalVariables::TextTable table{{"kept", "from before"}, {"a", "old"}};
    const int pairs =
        ParseTextTable("a,first\nb,two,three\nc,with cr\r\n\nno comma here\nd,\na,second", table);
    // Pairs are counted as they are read, not as distinct keys, so "a" counts twice. The blank
    // line and the line without a comma add nothing.
    EXPECT_EQ(pairs, 5);
    EXPECT_EQ(table["a"], "second");  // a later line replaces an earlier one
    EXPECT_EQ(table["b"], "two");     // text after a second comma is dropped
    // Only the line feed ends a line, so a carriage return stays in the text.
    EXPECT_EQ(table["c"], "with cr\r");
    EXPECT_EQ(table["d"], "");
    EXPECT_EQ(table["kept"], "from before");  // keys the new table lacks keep their value
    EXPECT_FALSE(table.contains("no comma here"));
    EXPECT_FALSE(table.contains(""));
}

TEST(TextTable, SurvivesArbitraryBytes) {
    // The fixed seed repeats the same 2000 texts on every run, so a failure can be reproduced.
    std::mt19937 random(22);
    // The explicit length is needed because the literal holds a zero byte, which would otherwise
    // end the string. The twelfth byte is the literal's own terminator. Commas and line feeds are
    // repeated so that they turn up more often.
    const std::string alphabet = std::string("ab,\n\r\0\xff\xe4,,\n", 12);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 64, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        TavoGlobalVariables::TextTable table;
        const int pairs = ParseTextTable(text, table);
        // A line yields at most one pair, and a text has at most one line more than it has line
        // feeds.
        EXPECT_LE(static_cast<size_t>(pairs),
                  static_cast<size_t>(std::count(text.begin(), text.end(), '\n') + 1));
        for (const auto& [key, value] : table) {
            EXPECT_EQ(key.find('\n'), std::string::npos);
            // The text ends at a second comma, so no value can contain one.
            EXPECT_EQ(value.find(','), std::string::npos);
            EXPECT_EQ(value.find('\n'), std::string::npos);
        }
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps carriage returns as they are in the file, so the check for them works on
    // every platform. A file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TextTables, EveryLanguageHasTheFirstTablesKeysInTheTableFormat) {
    const char* names[] = {
        "English",  "French", "Spanish",    "German", "ChineseSimplified", "ChineseTraditional", "Italian",
        "Japanese", "Korean", "Portuguese", "Russian"};
    const std::filesystem::path folder = std::filesystem::path(TAVO_SOURCE_DIR) / "content" / "text";
    // Filled from the English table on the first pass and then the yardstick for the others. The
    // comparison runs one way: a key found only in a later table is not reported here.
    TavoGlobalVariables::TextTable first;
    for (const char* name : names) {
        const std::string text = ReadFile(folder / (std::string(name) + ".txt"));
        ASSERT_FALSE(text.empty()) << name;
        // The parser knows no byte-order mark, so one would become part of the first key.
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << name << " starts with a byte-order mark";
        EXPECT_EQ(text.find('\r'), std::string::npos) << name << " holds a carriage return";
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        TavoGlobalVariables::TextTable table;
        while (std::getline(lines, line)) {
            ++number;
            // A second comma in a translation would silently cut its text short, and a line with
            // none would be skipped. A blank line fails here too.
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 1)
                << name << " line " << number << ": " << line;
        }
        // getline does not return an empty last line, so the loop above cannot notice a trailing
        // line feed.
        EXPECT_NE(text.back(), '\n') << name << " ends with an empty line";
        ParseTextTable(text, table);
        // A repeated key overwrites the earlier one and leaves the table smaller than the number
        // of lines.
        EXPECT_EQ(static_cast<int>(table.size()), number) << name << " repeats a key";
        if (first.empty()) first = table;
        for (const auto& [key, value] : first) {
            EXPECT_TRUE(table.contains(key)) << name << " lacks " << key;
            // Indexing a missing key would insert it, so it is looked up only when present.
            if (table.contains(key)) {
                EXPECT_FALSE(table[key].empty()) << name << " leaves " << key << " empty";
            }
        }
    }
}

class Boot : public testing::FrontEndRun {
  protected:
    void TearDown() override {
        // The global platform pointer refers to a member of this fixture and must be cleared
        // before the fixture is destroyed.
        platform::SetPlatform(nullptr);
        FrontEndRun::TearDown();
    }
    // Boots with the system speaking `locale`; `seed` fills the store first.
    nlohmann::json BootWith(const std::string& locale,
                            const std::function<void(engine::PreferencesStore&)>& seed = {}) {
        fake_.system.locale = locale;
        // Play calls this after the application is set up and before its first frame, so the boot
        // scene already sees the fake platform and the seeded store. Clearing the store matters
        // when a test boots twice, since both runs open the same file.
        return Play("LocalizationLoader", 0.5f, {}, [&](engine::PreferencesStore& prefs) {
            platform::SetPlatform(&fake_);
            prefs.DeleteAll();  // each boot is a start on a fresh device unless seeded
            if (seed) seed(prefs);
        });
    }
    platform::FakePlatform fake_;
};

TEST_F(Boot, AFirstStartStoresTheSystemLanguageAndALaterStartKeepsIt) {
    nlohmann::json dump = BootWith("de-DE");
    EXPECT_EQ(dump["prefs"]["languageIndex"], 3);
    EXPECT_EQ(TavoGlobalVariables::LocalizeString("Resume"), "Fortsetzen");
    EXPECT_EQ(TavoGlobalVariables::fontAsset, "Latin");
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LocalizationLoader", "TitleScreen"}));

    // The system now speaks Japanese, but the stored German index decides.
    dump = BootWith("ja", [](engine::PreferencesStore& prefs) { prefs.SetInt("languageIndex", 3); });
    EXPECT_EQ(dump["prefs"]["languageIndex"], 3);
    EXPECT_EQ(TavoGlobalVariables::LocalizeString("Resume"), "Fortsetzen");
}

TEST_F(Boot, JapaneseUsesItsOwnFontAndAnUnknownStoredIndexFallsBackWithoutLosingIt) {
    BootWith("ja-JP");
    EXPECT_EQ(TavoGlobalVariables::fontAsset, "Japanese");
    const nlohmann::json dump =
        BootWith("ja", [](engine::PreferencesStore& prefs) { prefs.SetInt("languageIndex", 42); });
    // The unknown index stays in the store while this run falls back to the English texts and the
    // Latin font.
    EXPECT_EQ(dump["prefs"]["languageIndex"], 42);
    EXPECT_EQ(TavoGlobalVariables::LocalizeString("Resume"), "Resume");
    EXPECT_EQ(TavoGlobalVariables::fontAsset, "Latin");
    EXPECT_TRUE(LogMentions(dump, "Language 42 has no text table"));
    EXPECT_EQ(SceneLoads(dump).back(), "TitleScreen");
}

TEST_F(Boot, OfflineTheDefaultConsentIsTrackingOffAndAStoredAnswerStays) {
    nlohmann::json dump = BootWith("en");
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprConsentGiven"], 0);
    EXPECT_TRUE(LogMentions(dump, "Checking permissions required for OBB"));
    EXPECT_TRUE(LogMentions(dump, "VERSION.SDK_INT = '0'"));

    // With the rule marked as not applicable and no answer stored, consent defaults to 1 instead
    // of 0.
    dump = BootWith("en", [](engine::PreferencesStore& prefs) { prefs.SetInt("Gdpr.IsGdprApplicable", 0); });
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprConsentGiven"], 1);

    dump = BootWith("en", [](engine::PreferencesStore& prefs) {
        prefs.SetInt("Gdpr.IsGdprApplicable", 0);
        prefs.SetInt("Gdpr.IsGdprConsentGiven", 0);
    });
    // The stored refusal survives even though the default for this case would be 1.
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprConsentGiven"], 0);
}

}  // namespace
}  // namespace game
