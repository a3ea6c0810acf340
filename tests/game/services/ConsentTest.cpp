// The consent check as the game runs it: the whole application headless, the consent host a
// loopback server (or a closed port), and the preferences read back from the dump.
#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/main/GameSetup.h"
#include "game/services/Gdpr.h"
#include "tests/engine/net/LoopbackServer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the game from start to dump in a folder of its own. Later starts within a test find the
// preferences of the earlier ones there, which is how the caching is checked.
class ConsentRun : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        // The process id keeps test processes running side by side apart; the folder is emptied in
        // case an earlier process had the same id.
        dir_ = fs::temp_directory_path() / ("tavo-consent-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One start of the game on the same preferences file; the dump it wrote.
    // It starts in the boot scene, which waits for the consent module and records the default
    // consent before the title.
    nlohmann::json Start(const std::string& consentHost, int frames = 30) {
        engine::CommandLine options;
        options.headless = true;
        options.scene = "LocalizationLoader";
        options.frames = frames;
        options.prefs = (dir_ / "prefs.sqlite3").string();
        options.content = std::string(TAVO_SOURCE_DIR) + "/content";
        options.dump = (dir_ / "dump.json").string();
        options.settings = {{"services.consentHost", consentHost}};
        engine::Application app(options);
        // ASSERT_ macros need a function that returns void, so a failure here is recorded and the
        // run goes on.
        EXPECT_TRUE(app.Init());
        InstallGame(app);
        EXPECT_EQ(app.Run(), 0);
        nlohmann::json dump = nlohmann::json::parse(std::ifstream(options.dump));
        EXPECT_EQ(dump["scene"], "TitleScreen") << "the boot went on once the module had settled";
        return dump;
    }

    static int LogCount(const nlohmann::json& dump, const std::string& text) {
        int n = 0;
        for (const auto& line : dump["log"])
            if (line.get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
};

TEST_F(ConsentRun, EachAnswerOfTheServiceSettlesTheRulesOnce) {
    struct Case {
        const char* name;
        int status;  // 0: nobody listens
        const char* body;
        int applicable;
        int consent;
        int failedLines;
    };
    // Only status 200 with a boolean isgdpr counts as an answer. Anything else settles as
    // applicable without consent and logs one failure, even the 503 whose body reads well. When
    // the rules do not apply, the default consent is 1.
    const Case cases[] = {
        {"closed port", 0, "", 1, 0, 1},
        {"not applicable", 200, R"({"isgdpr": false})", 0, 1, 0},
        {"applicable", 200, R"({"isgdpr": true})", 1, 0, 0},
        {"not a boolean", 200, R"({"isgdpr":"no"})", 1, 0, 1},
        {"no member", 200, "{}", 1, 0, 1},
        {"junk", 200, "\x01<html>", 1, 0, 1},
        {"unavailable", 503, R"({"isgdpr": false})", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer cached by the previous case would keep this one from sending its request.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::testing::LoopbackServer server;
        // Atomic because the handler runs on a server thread while the test reads the count.
        std::atomic<int> requests{0};
        server.Routes().Get("/isgdpr", [&](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        server.Start();
        // The port is read while the server is up. Stopping it afterwards leaves an address where
        // nobody listens.
        const std::string host = "http://127.0.0.1:" + std::to_string(server.Port());
        if (c.status == 0) server.Stop();

        const nlohmann::json first = Start(host);
        EXPECT_EQ(first["prefs"]["Gdpr.IsGdprApplicable"], c.applicable);
        EXPECT_EQ(first["prefs"]["Gdpr.IsGdprConsentGiven"], c.consent);
        EXPECT_EQ(LogCount(first, "[GDPR] isgdpr failed"), c.failedLines);
        EXPECT_EQ(requests.load(), c.status == 0 ? 0 : 1);

        // Failures are cached like real answers: after the 503 the second start logs the cached
        // value 1 and the request count stays at 1. For the closed port the count is 0 either way,
        // so there the log line is what shows the cache was used.
        const nlohmann::json second = Start(host);
        EXPECT_EQ(requests.load(), c.status == 0 ? 0 : 1)
            << "the answer is cached: no request on the next start";
        EXPECT_EQ(LogCount(second, "[GDPR] Cached IsApplicable value = " + std::to_string(c.applicable)), 1);
        EXPECT_EQ(second["prefs"]["Gdpr.IsGdprConsentGiven"], c.consent) << "a stored consent stays";
    }
}

TEST_F(ConsentRun, NoHostSettlesAtOnceWithoutLeavingTheMachine) {
    // One frame is enough: without a host there is no reply to wait for, and Start() still checks
    // that the title was reached.
    const nlohmann::json dump = Start("", 1);
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprApplicable"], 1);
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprConsentGiven"], 0);
    EXPECT_EQ(LogCount(dump, "HttpGet"), 0);
    for (const auto& entry : dump["services"]) EXPECT_NE(entry["message"], "HttpGet");
}

TEST_F(ConsentRun, ALongAnswerIsCutAndEscapedInTheLog) {
    engine::testing::LoopbackServer server;
    server.Routes().Get("/isgdpr", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"isgdpr\": true, \"pad\": \"" + std::string(2000, 'x') + "\"}\r\nforged: line",
                        "application/json");
    });
    server.Start();
    const nlohmann::json dump = Start("http://127.0.0.1:" + std::to_string(server.Port()));
    std::string responded;
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find("[GDPR] isgdpr responded") != std::string::npos) responded = line;
    ASSERT_FALSE(responded.empty());
    // The reply is longer than 2000 characters, so a line under 1200 shows that it was cut.
    EXPECT_LT(responded.size(), 1200u);
    // A raw line break would let text from the reply begin a log line of its own.
    EXPECT_EQ(responded.find("\r\nforged"), std::string::npos);
    EXPECT_EQ(dump["prefs"]["Gdpr.IsGdprApplicable"], 1) << "trailing junk: not a JSON answer";
}

TEST(Gdpr, BeforeAnyAnswerTheRulesApplyAndNothingIsTracked) {
    engine::PreferencesStore store{std::string(engine::PreferencesStore::kMemoryOnly)};
    SetPlayerPrefs(&store);
    engine::LogCapture log;
    EXPECT_TRUE(Gdpr::IsGdprApplicable());
    EXPECT_EQ(log.Count("[GDPR] Cannot check consent until after initalization is complete"), 1);
    EXPECT_FALSE(Gdpr::IsTrackingAllowed());
    store.SetInt(Gdpr::kApplicableKey, 0);
    EXPECT_TRUE(Gdpr::IsTrackingAllowed()) << "not applicable and no consent stored: allowed";
    // The call with an argument stores the player's answer, the one without reads it. A stored
    // refusal wins even though the rules are still marked as not applying.
    Gdpr::IsTrackingAllowed(false);
    EXPECT_FALSE(Gdpr::IsTrackingAllowed());
    EXPECT_FALSE(store.HasPendingChanges());
    // The store is local to this test, so the global pointer to it has to go first.
    SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ServicesCommandLine, SettingsAreSectionKeyEqualsValue) {
    engine::CommandLine options;
    std::string error;
    ASSERT_TRUE(options.Parse(
        {"--setting", "services.consentHost=http://127.0.0.1:8080", "--setting", "services.consentHost="},
        error))
        << error;
    EXPECT_EQ(options.settings,
              (std::vector<std::pair<std::string, std::string>>{
                  {"services.consentHost", "http://127.0.0.1:8080"}, {"services.consentHost", ""}}))
        << "in order, and an empty value is a value";
    // No equals sign, no section, an empty section, an empty key, and neither of the two: the name
    // needs both parts, while the value may be empty.
    for (const char* bad : {"services.consentHost", "consentHost=x", ".key=x", "services.=x", "=x"}) {
        engine::CommandLine refused;
        EXPECT_FALSE(refused.Parse({"--setting", bad}, error)) << bad;
        EXPECT_NE(error.find("--setting"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace game
