// The consent popup's translation table (the CSV reader, the choice of language, the shipped
// translations) and the popup as content builds it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/services/CsvReader.h"
#include "game/services/GdprConsentPopupWindow.h"
#include "game/services/RegisterServicesTypes.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
// Taken from the source tree, so the tests read the game's own table and prefab instead of copies
// kept beside them.
const std::filesystem::path kContent = std::filesystem::path(TAVO_SOURCE_DIR) / "content";

TEST(CsvReader, QuotesLineBreaksAndBrokenInput) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<CsvRow> rows;
    };
    // CRLF and a bare LF both end a row, and the last row needs neither. A line with nothing on it
    // gives no row, while ",," gives one row of three empty fields. Inside quotes, commas and line
    // breaks belong to the field and a doubled quote stands for one. Rows are not padded to the
    // width of the first, so whoever reads a column must check that the row reaches it.
    const Case cases[] = {
        {"plain", "a,b\r\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma and break", "id,\"x, y\r\nz\"\n", {{"id", "x, y\r\nz"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
        {"empty lines skipped", "\n\na\r\n\r\nb", {{"a"}, {"b"}}},
        {"empty fields kept", ",,\n", {{"", "", ""}}},
        {"short and long rows", "a,b,c\nd\ne,f,g,h", {{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}}},
        {"unterminated quote runs to the end", "a,\"open\nrest", {{"a", "open\nrest"}}},
        {"empty text", "", {}},
        {"lone carriage return kept", "a\rb", {{"a\rb"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.text), c.rows) << c.name;
}

// Random bytes from the CSV alphabet: the reader never fails, and whatever it reads back written
// out again reads the same.
TEST(CsvReader, SurvivesRandomInput) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // The last two bytes make up one UTF-8 character but are drawn one at a time, so broken
    // sequences turn up too. Lengths run from 0 to 39, which brings in the empty text.
    const std::string alphabet = "ab,\"\r\n \xc3\xa9";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const std::vector<CsvRow> rows = ParseCsv(text);
        std::string again;
        for (const CsvRow& row : rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (i) again += ',';
                std::string quoted = "\"";
                // Each field is written in quotes with its own quotes doubled, so commas and line
                // breaks in it do not split it. It also keeps a row of one empty field from
                // becoming an empty line, which the reader would skip.
                for (char ch : row[i]) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                again += quoted + "\"";
            }
            again += "\r\n";
        }
        std::vector<CsvRow> reread = ParseCsv(again);
        // A row of one empty field is written as "" and reads back as that field; rows are otherwise equal.
        EXPECT_EQ(reread, rows) << ::testing::PrintToString(text);
    }
}

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetPlatform(&fake_);
        settings_ = world_.CreateObject("Popup")->AddComponent<LocalizationSettings>();
    }
    // The platform is a global pointer to a member of this fixture and would dangle once the test
    // object is gone.
    void TearDown() override { platform::SetPlatform(nullptr); }
    platform::FakePlatform fake_;
    engine::World world_;
    LocalizationSettings* settings_ = nullptr;
};

TEST_F(LocalizationTest, TheClosestLanguageColumn) {
    settings_->LoadCsv(
        "id,English [en],Portuguese [pt],Chinese Traditional [zh-Hant],German [de-DE]\n"
        "hello,Hello,Olá,你好,Hallo\n");
    struct Case {
        const char* code;
        const char* text;
        bool fallback;
    };
    // The code asked for may be more precise than the column but not less: zh_Hant_TW loses its
    // region and finds zh-Hant, while de does not find de-DE and gets English, the first column.
    // Underscores count as hyphens. The en case reads the same column as a match, so no fallback
    // is logged.
    const Case cases[] = {
        {"pt", "Olá", false},          {"pt-BR", "Olá", false},    {"pt_BR", "Olá", false},
        {"zh_Hant_TW", "你好", false}, {"zh-Hant", "你好", false}, {"de", "Hello", true},
        {"de-DE", "Hallo", false},     {"fr", "Hello", true},      {"en", "Hello", false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        settings_->SetLanguage(c.code);
        EXPECT_EQ(settings_->Get("hello"), c.text) << c.code;
        EXPECT_EQ(log.Contains("Fallback to first language."), c.fallback) << c.code;
    }
    fake_.system.locale = "pt-PT";
    settings_->SetLanguage("");
    // The full system code is kept here, although the text comes from the shorter pt column.
    EXPECT_EQ(settings_->CurrentLanguageCode, "pt-PT") << "an empty code asks the system";
    EXPECT_EQ(settings_->Get("hello"), "Olá");
}

TEST_F(LocalizationTest, ShortRowsMissingColumnsAndDuplicateIds) {
    engine::LogCapture log;
    settings_->LoadCsv(
        "id,English [en],French [fr]\nshort,Only English\ndup,First,Premier\ndup,Second,Deuxième\n,x,y\n");
    settings_->SetLanguage("fr");
    EXPECT_EQ(settings_->Get("dup"), "Deuxième") << "the later row replaces the earlier";
    EXPECT_EQ(settings_->Get("short"), "short") << "no French text: the id shows";
    EXPECT_TRUE(
        log.Contains("[GdprLocalization] Failed to get translations for id (short), CurrentLocale (fr)"));

    settings_->LoadCsv("id\nhello\n");  // no language column at all
    settings_->SetLanguage("en");
    EXPECT_EQ(settings_->Get("hello"), "hello");
    settings_->LoadCsv("");
    settings_->SetLanguage("en");
    EXPECT_EQ(settings_->Get("hello"), "hello");
}

TEST_F(LocalizationTest, TheShippedTranslationsCoverEveryLanguageOfTheGame) {
    // A file that cannot be opened leaves the text empty; the checks below then fail because Get
    // returns the ids themselves.
    std::ifstream file(kContent / "services/GdprTranslations.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    settings_->LoadCsv(text.str());
    const std::vector<std::string> codes = {"en", "fr", "es", "de", "zh-Hans", "zh-Hant",
                                            "it", "ja", "ko", "pt", "ru"};
    const char* ids[] = {"gdpr_title",          "gdpr_message",      "gdpr_age_consent_message",
                         "gdpr_privacy_button", "gdpr_allow_button", "gdpr_dontallow_button"};
    std::set<std::string> allowTexts;
    for (const std::string& code : codes) {
        engine::LogCapture log;
        settings_->SetLanguage(code);
        for (const char* id : ids) {
            const std::string t = settings_->Get(id);
            EXPECT_FALSE(t.empty()) << code << " " << id;
            EXPECT_NE(t, id) << code << " " << id;
        }
        allowTexts.insert(settings_->Get("gdpr_allow_button"));
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // with an empty list.
        EXPECT_TRUE(log.Lines().empty()) << code << ": " << log.Lines().front();
    }
    // Eleven codes with one shared wording leave ten distinct texts; a column filled with another
    // language's words would lower the count.
    EXPECT_GE(allowTexts.size(), 10u) << "each language its own words (Spanish and Portuguese share one)";
    // Codes as a system reports them. Cutting zh-CN short gives zh, which is not among the codes
    // above, so it needs a match from region to script.
    for (const char* system : {"zh-CN", "zh_Hant_TW", "pt-BR", "ja-JP"}) {
        engine::LogCapture log;
        settings_->SetLanguage(system);
        EXPECT_FALSE(log.Contains("Fallback")) << system;
    }
}

class PopupTest : public testing::RelayPairTest {
  protected:
    void SetUp() override {
        RelayPairTest::SetUp();
        engine::RegisterUiTypes();
        RegisterServicesTypes();
        Build();
        library_ = world_->AddSystem<engine::ContentLibrary>(kContent);
        world_->SetSceneSource(library_);
        // Stored as applying, so whether a popup is needed depends on the consent key alone.
        store_.SetInt(Gdpr::kApplicableKey, 1);
    }
    engine::ContentLibrary* library_ = nullptr;
};

TEST_F(PopupTest, ThePrefabValidates) {
    const auto errors =
        engine::ContentLibrary::ValidateFile(kContent, kContent / "prefabs/GdprConsentPopupWindow.json");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(PopupTest, ShownInTheLanguageAndClosedByAllowOrDontAllow) {
    for (bool allow : {true, false}) {
        // Removes the answer the previous round stored, so both rounds start undecided.
        store_.DeleteKey(Gdpr::kConsentKey);
        std::vector<bool> answers;
        GdprConsentPopupWindow* popup =
            GdprConsentPopupWindow::Show(*world_, "ja", [&](bool allowed) { answers.push_back(allowed); });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->YesButtonLabel->text, "許可");
        EXPECT_EQ(popup->YesButtonLabel->fontSlot, 2) << "the Japanese font";
        EXPECT_EQ(popup->TitleLabel->text, "プライバシーについて");
        engine::Object* object = &popup->GetObject();
        (allow ? popup->YesButton : popup->NoButton)->Click();
        EXPECT_THAT(answers, ElementsAre(allow));
        // The default of -1 tells a stored refusal, 0, from no stored answer.
        EXPECT_EQ(store_.GetInt(Gdpr::kConsentKey, -1), allow ? 1 : 0);
        // The click marks the object at once. It is looked at before Frames() runs, because the
        // pointer must not be used after that.
        EXPECT_TRUE(object->IsDestroyed());
        Frames();
    }
}

TEST_F(PopupTest, ShowIfRequiredWaitsForTheModuleAndAsksOnlyWhenNeeded) {
    std::vector<bool> answers;
    store_.SetInt(Gdpr::kConsentKey, 1);
    // Applicability and consent are both in the store by now, so the module can settle without a
    // request to any host, and the two frames give the waiting check time to answer.
    Gdpr::Initialize(*world_);
    GdprConsentPopupWindow::ShowIfRequired(*world_, [&](bool allowed) { answers.push_back(allowed); });
    Frames(2);
    EXPECT_THAT(answers, ElementsAre(true)) << "consent already given: no popup, the answer at once";
    EXPECT_EQ(world_->FindFirst<GdprConsentPopupWindow>(), nullptr);

    store_.DeleteKey(Gdpr::kConsentKey);
    GdprConsentPopupWindow::ShowIfRequired(*world_, [&](bool allowed) { answers.push_back(allowed); });
    Frames(2);
    auto* popup = world_->FindFirst<GdprConsentPopupWindow>();
    ASSERT_NE(popup, nullptr);
    popup->NoButton->Click();
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(PopupTest, ThePrivacyButtonOpensOnlyAnHttpsPage) {
    GdprConsentPopupWindow* popup = GdprConsentPopupWindow::Show(*world_, "en", {});
    ASSERT_NE(popup, nullptr);
    popup->PrivacyButton->Click();
    EXPECT_TRUE(fake_.pages.opened.empty()) << "no page set";
    // Set after the popup was shown, so the second click passes only if the address is read at
    // click time.
    fake_.settings.privacyPolicyUrl = "https://example.org/privacy";
    popup->PrivacyButton->Click();
    EXPECT_THAT(fake_.pages.opened, ElementsAre("https://example.org/privacy"));
    EXPECT_FALSE(popup->IsDestroyed()) << "the popup stays open";
}

}  // namespace
}  // namespace game
