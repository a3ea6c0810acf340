// The desktop platform: its local games profile, analytics file, page rules, rate prompt, stored
// dates and settings, each checked as the game relies on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/platform/DesktopAnalytics.h"
#include "game/platform/DesktopGamesServices.h"
#include "game/platform/DesktopPlatform.h"
#include "game/platform/DesktopRatePrompt.h"
#include "game/platform/PageOpener.h"
#include "game/platform/RoundTripTime.h"
#include "game/platform/ServicesSettings.h"

namespace game::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Checks the desktop platform's parts one at a time, each built directly with a file path, a
// settings section or a callback in place of the running game. What must outlive the process is
// written through one object and read back through a second on the same file. Answers from the
// games services wait in a MainThreadQueue, so a test sees them only after running it. TempFolder
// gives a test its own folder and removes it at the end; it must be made inside a running test,
// since it takes that test's name.
class TempFolder {
  public:
    TempFolder() {
        // The suite's name is not part of the path, so two tests with the same name in different
        // suites would share a folder.
        path_ = fs::temp_directory_path() /
                ("tavo-platform-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before the destructor may have left, so no test starts from
        // an old profile or event file.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const char* name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// A file that cannot be opened reads as empty text, with no error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RoundTripTime, WritesUtcAndReadsAnyOffsetWithoutTheLocale) {
    // The last term counts ticks of 100 ns: 1234567 of them are 0.1234567 s, the seven digits of
    // the fraction.
    const UtcTime t = sys_days(2026y / December / 25) + 22h + 30min + 5s +
                      1234567 * duration<int64_t, std::ratio<1, 10000000>>(1);
    EXPECT_EQ(FormatRoundTripTime(t), "2026-12-25T22:30:05.1234567+00:00");
    EXPECT_EQ(ParseRoundTripTime(FormatRoundTripTime(t)), t);
    const UtcTime noon = sys_days(2026y / December / 25) + 12h;
    struct Case {
        const char* text;
        std::optional<UtcTime> expected;
    };
    // The offset is taken off the clock time: 14:00 at +02:00 and 07:00 at -05:00 are both 12:00
    // UTC, and a text without an offset counts as UTC. A short fraction is read as a decimal, so
    // .5 is 500 ms and not five ticks. The refused texts include a day that does not exist, a
    // space for the T, a one-digit offset hour and a dot with no digits.
    const Case cases[] = {
        {"2026-12-25T14:00:00.0000000+02:00", noon},
        {"2026-12-25T07:00:00-05:00", noon},
        {"2026-12-25T12:00:00Z", noon},
        {"2026-12-25T12:00:00", noon},
        {"2026-12-25T12:00:00.5Z", noon + 500ms},
        {"2026-02-30T12:00:00Z", std::nullopt},
        {"2026-12-25 12:00:00", std::nullopt},
        {"2026-12-25T12:00:00+2:00", std::nullopt},
        {"2026-12-25T12:00:00.Z", std::nullopt},
        {"2026-12-25T25:00:00Z", std::nullopt},
        {"", std::nullopt},
        {"junk", std::nullopt},
        {"12/25/2026 12:00:00 PM", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRoundTripTime(c.text), c.expected) << c.text;
}

TEST(PageOpener, OnlyHttpsAddressesWithAHostAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example", true},
        {"HTTPS://example.org/", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(IsOpenablePage(url), ok) << url;
}

TEST(ServicesSettings, TheSectionThenTheCommandLine) {
    const auto section = nlohmann::json::parse(
        R"({"consentHost": "", "storePageUrl": "https://store/", "isTV": false, "signInMode": "accept", "bogus": 3})");
    // Must exist before Load, which logs what it skips.
    engine::LogCapture log;
    // The list is applied in order over the section, so signInMode goes from accept to never and
    // stays there when maybe is refused. storePageUrl is not in the list and keeps the section's
    // value. render.scale belongs to another section and is passed over without a log line.
    const ServicesSettings s =
        ServicesSettings::Load(section, {{"services.consentHost", "http://127.0.0.1:9"},
                                         {"services.isTV", "true"},
                                         {"services.signInMode", "never"},
                                         {"render.scale", "2"},
                                         {"services.signInMode", "maybe"}});
    EXPECT_EQ(s.consentHost, "http://127.0.0.1:9");
    EXPECT_EQ(s.storePageUrl, "https://store/");
    EXPECT_TRUE(s.isTV);
    EXPECT_EQ(s.signInMode, SignInMode::NeverAnswer) << "a bad value leaves the last good one";
    EXPECT_EQ(log.Count("skipped"), 2) << "the unknown key and the bad mode";
}

TEST(DesktopGamesServices, TheLocalProfileOutlivesTheProcess) {
    TempFolder folder;
    const std::string path = folder.File("games-profile.json");
    {
        // This block ends before the profile is opened again, so the second object can know only
        // what the file holds. The queue and the record come first because the services use them
        // and must be destroyed before them.
        MainThreadQueue queue;
        ServiceRecord record;
        DesktopGamesServices games(path, SignInMode::Accept, queue, record);
        std::vector<bool> results;
        games.SignIn([&](bool ok) { results.push_back(ok); });
        // Asked again while the first question is still open; both callbacks wait for the same
        // answer.
        games.SignIn([&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(results.empty()) << "the answer comes with the next update";
        queue.Run();
        EXPECT_EQ(results, (std::vector<bool>{true, true})) << "one dialog answers both callers";
        std::vector<std::string> toasts;
        games.SetUnlockListener([&](const std::string& id) { toasts.push_back(id); });
        games.UnlockAchievement("completeLevel1", {});
        games.UnlockAchievement("completeLevel1", {});
        // Lower is better here: 83470 replaces 90000, and 99999 then changes nothing.
        games.SubmitScore("bestTime_level1-1", 90000, {});
        games.SubmitScore("bestTime_level1-1", 83470, {});
        games.SubmitScore("bestTime_level1-1", 99999, {});
        queue.Run();
        EXPECT_EQ(toasts, (std::vector<std::string>{"completeLevel1"}))
            << "a toast for the first unlock only";
    }
    MainThreadQueue queue;
    ServiceRecord record;
    // Opened with Decline, so being signed in can only come from the file: a sign-in asked for now
    // would be turned down.
    DesktopGamesServices again(path, SignInMode::Decline, queue, record);
    EXPECT_TRUE(again.IsSignedIn());
    EXPECT_EQ(again.Profile().achievements, (std::set<std::string>{"completeLevel1"}));
    EXPECT_EQ(again.Profile().bestScores.at("bestTime_level1-1"), 83470) << "the fastest time is the best";
}

TEST(DesktopGamesServices, SignedOutNothingCountsAndEachModeAnswersAsItSays) {
    MainThreadQueue queue;
    ServiceRecord record;
    DesktopGamesServices games("", SignInMode::Decline, queue, record);
    std::vector<bool> results;
    auto note = [&](bool ok) { results.push_back(ok); };
    // Each call still answers its caller while signed out, but with false, and leaves the profile
    // empty.
    games.UnlockAchievement("9Lives", note);
    games.SubmitScore("bestTime_level1-1", 1, note);
    games.SignIn(note);
    queue.Run();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(games.Profile().achievements.empty());
    games.SetSignInMode(SignInMode::NeverAnswer);
    games.SignIn(note);
    // The answers above all came in one run, so five runs leave ample room for a late one.
    for (int i = 0; i < 5; ++i) queue.Run();
    EXPECT_EQ(results.size(), 3u) << "a dialog never answered never calls back";
}

TEST(DesktopGamesServices, AnUnreadableProfileStartsFresh) {
    TempFolder folder;
    const std::string path = folder.File("games-profile.json");
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the profile is read.
    std::ofstream(path) << "{\"signedIn\": tru";
    MainThreadQueue queue;
    ServiceRecord record;
    // Made before the services, whose constructor reads the profile and logs the failure.
    engine::LogCapture log;
    DesktopGamesServices games(path, SignInMode::Accept, queue, record);
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_TRUE(log.Contains("unreadable"));
}

TEST(DesktopAnalytics, WritesJsonLinesOnlyOnceStarted) {
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    ServiceRecord record;
    const UtcTime now = sys_days(2026y / December / 25) + 12h;
    // The clock is passed in and stands still, so the written time can be compared as exact text.
    DesktopAnalytics analytics(path, record, [now] { return now; });
    analytics.LogEvent("Death on level1-1", {});
    EXPECT_FALSE(fs::exists(path)) << "nothing before Start: tracking may not be allowed";
    analytics.Start("key", false);
    analytics.LogEvent("completed level1-1", {{"stars", "3"}});
    // The quote and the line break must be escaped inside the JSON; a raw line break would split
    // one event over two lines and the parsing below would fail.
    analytics.LogEvent("odd \"quote\"\n", {});
    // Read while analytics is still alive, so an event has to reach the file without waiting for
    // the object's end.
    std::istringstream lines(ReadAll(path));
    std::string line;
    std::vector<nlohmann::json> events;
    while (std::getline(lines, line)) events.push_back(nlohmann::json::parse(line));
    // The event logged before Start is dropped for good, not kept back and written later.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "completed level1-1");
    EXPECT_EQ(events[0]["parameters"]["stars"], "3");
    EXPECT_EQ(events[0]["time"], "2026-12-25T12:00:00.0000000+00:00");
    EXPECT_EQ(events[1]["event"], "odd \"quote\"\n");
}

TEST(DesktopRatePrompt, OnePromptAtATimeAndTheFirstAnswerWins) {
    ServiceRecord record;
    DesktopRatePrompt prompt(record);
    std::function<void(RateAnswer)> answer;
    // The presenter only keeps the callback, which leaves the prompt open until the test answers
    // it.
    prompt.SetPresenter(
        [&](const RatePromptTexts&, std::function<void(RateAnswer)> a) { answer = std::move(a); });
    std::vector<RateAnswer> got;
    EXPECT_TRUE(prompt.Show({}, [&](RateAnswer a) { got.push_back(a); }));
    EXPECT_FALSE(prompt.Show({}, [&](RateAnswer a) { got.push_back(a); })) << "one prompt at a time";
    ASSERT_TRUE(answer);
    auto first = answer;
    first(RateAnswer::Decline);
    first(RateAnswer::Rate);
    // One entry proves two things: the second answer was ignored, and the refused Show never
    // called its own callback.
    EXPECT_EQ(got, (std::vector<RateAnswer>{RateAnswer::Decline}));
    EXPECT_FALSE(prompt.IsShowing());
}

TEST(DesktopPlatform, FilesGoBesideThePreferencesOrNowhere) {
    // Preferences held in memory have no folder, and the empty result says so; a real file gives
    // its parent without a closing slash.
    EXPECT_EQ(DesktopPlatform::DataFolderFor(":memory:"), "");
    EXPECT_EQ(DesktopPlatform::DataFolderFor("/tmp/x/prefs.sqlite3"), "/tmp/x");
}

}  // namespace
}  // namespace game::platform
