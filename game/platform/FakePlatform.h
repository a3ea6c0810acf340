/*
 * Declares test doubles whose public fields are both the controls a test sets and the logs it
 * reads. FakePlatform owns them together with the one record and queue they work with; HTTP and
 * games answers wait in that queue until Update runs it. The other fakes take no queue: a rate
 * answer comes straight from Answer, and alerts never call back.
 */
#pragma once
// Recording fakes of every platform service, for tests (and the fallback when no platform is
// installed). They reach no network, store and browser: each records what it was asked in the
// shared ServiceRecord and answers as the test sets it up, on the next Update like the real ones.
//
//   FakePlatform fake;
//   SetPlatform(&fake);
//   fake.http.Answer("http://127.0.0.1:1/isgdpr", {200, R"({"isgdpr": false})"});
//   fake.games.signInMode = SignInMode::Decline;
//   ...; fake.Update();
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/platform/MainThreadQueue.h"
#include "game/platform/PlatformServices.h"

namespace game::platform {

// Serves GETs from a table keyed by the exact address, so the same page with another query string
// counts as unscripted.
class FakeHttp : public HttpService {
  public:
    FakeHttp(MainThreadQueue& queue, ServiceRecord& record) : queue_(queue), record_(record) {}
    // The answer every later GET of `url` gets; unscripted addresses fail as without network.
    void Answer(std::string url, HttpAnswer answer) { answers_[std::move(url)] = std::move(answer); }
    RequestId Get(std::string_view url, float timeoutSeconds, size_t maxBodyBytes,
                  Callback callback) override;
    // Only notes the id; the queued answer checks the set when its turn comes, so cancelling after
    // delivery has no effect.
    void Cancel(RequestId id) override { cancelled_.insert(id); }
    std::vector<std::string> requests;  ///< every address asked for, in order

  private:
    MainThreadQueue& queue_;
    ServiceRecord& record_;
    std::map<std::string, HttpAnswer> answers_;
    std::set<RequestId> cancelled_;
    // Ids only count up, so a cancelled id left in the set cannot silence a later request; 0 is
    // never handed out.
    RequestId nextId_ = 1;
};

// Each sign-in is answered on its own, without joining requests already waiting, and nothing is
// saved to disk.
class FakeGames : public GamesServices {
  public:
    FakeGames(MainThreadQueue& queue, ServiceRecord& record) : queue_(queue), record_(record) {}
    // Read when SignIn is called, not when the answer is delivered, so set it before the request.
    SignInMode signInMode = SignInMode::Decline;
    bool signedIn = false;
    std::vector<std::string> unlocked;                    ///< store ids, in order
    std::vector<std::pair<std::string, int64_t>> scores;  ///< store id and score, in order
    // Includes requests that the mode leaves unanswered.
    int signInRequests = 0;

    void SignIn(Result result) override;
    bool IsSignedIn() const override { return signedIn; }
    void SignOut() override;
    void SubmitScore(std::string_view leaderboardId, int64_t score, Result result) override;
    void UnlockAchievement(std::string_view achievementId, Result result) override;
    void ShowAchievements() override { record_.Add("ShowAchievements"); }
    void ShowLeaderboards() override { record_.Add("ShowLeaderboards"); }
    void ShowLeaderboard(std::string_view id) override { record_.Add("ShowLeaderboard", id); }
    void SetCatalogue(std::vector<std::string> achievements, std::vector<std::string> leaderboards) override {
        catalogue = {std::move(achievements), std::move(leaderboards)};
    }
    // Achievement ids first, leaderboard ids second; another SetCatalogue replaces both.
    std::pair<std::vector<std::string>, std::vector<std::string>> catalogue;

  private:
    MainThreadQueue& queue_;
    ServiceRecord& record_;
};

// Keeps only event ids; parameters and the verbose flag are ignored.
class FakeAnalytics : public AnalyticsService {
  public:
    explicit FakeAnalytics(ServiceRecord& record) : record_(record) {}
    void Start(std::string_view key, bool verbose) override;
    bool IsStarted() const override { return started_; }
    void LogEvent(std::string_view eventId, const Parameters& parameters) override;
    // Counts repeated starts too: a second Start makes this 2, while IsStarted just stays true.
    int starts = 0;
    std::string startedKey;
    std::vector<std::string> events;  ///< logged while started

  private:
    ServiceRecord& record_;
    bool started_ = false;
};

// One prompt at a time: Show returns false until Answer has taken the pending callback.
class FakeRatePrompt : public RatePrompt {
  public:
    explicit FakeRatePrompt(ServiceRecord& record) : record_(record) {}
    bool Show(const RatePromptTexts& texts, Callback callback) override;
    bool IsShowing() const override { return static_cast<bool>(pending_); }
    // The player's answer to the prompt on screen; false when none is showing.
    bool Answer(RateAnswer answer);
    std::vector<RatePromptTexts> shown;

  private:
    ServiceRecord& record_;
    Callback pending_;
};

// Both Show overloads record only the title and message; button texts are dropped and the
// callbacks are never called.
class FakeAlerts : public NativeAlerts {
  public:
    explicit FakeAlerts(ServiceRecord& record) : record_(record) {}
    // Changes only what Supported() reports; Show records either way.
    bool supported = false;
    bool Supported() const override { return supported; }
    void Show(std::string_view title, std::string_view message, std::string_view button,
              std::function<void()> closed) override;
    void Show(std::string_view title, std::string_view message, std::string_view positive,
              std::string_view negative, std::function<void(std::optional<bool>)> answered) override;

  private:
    ServiceRecord& record_;
};

class FakePages : public PageOpener {
  public:
    explicit FakePages(ServiceRecord& record) : record_(record) {}
    bool Open(std::string_view url) override;
    // Accepted addresses only; refused ones appear just in the record.
    std::vector<std::string> opened;

  private:
    ServiceRecord& record_;
};

class FakeSystem : public SystemFacts {
  public:
    bool isTV = false;
    std::string locale = "en";
    std::string applicationId = "com.example.tavo";
    // Stands still until the test changes it, so results that depend on time are repeatable.
    UtcTime now = UtcTime(std::chrono::seconds(1'800'000'000));
    bool IsTV() const override { return isTV; }
    std::string Locale() const override { return locale; }
    std::string ApplicationId() const override { return applicationId; }
    UtcTime UtcNow() const override { return now; }
};

class FakePlatform : public PlatformServices {
  public:
    FakePlatform() = default;
    HttpService& Http() override { return http; }
    GamesServices& Games() override { return games; }
    AnalyticsService& Analytics() override { return analytics; }
    RatePrompt& Rate() override { return rate; }
    NativeAlerts& Alerts() override { return alerts; }
    PageOpener& Pages() override { return pages; }
    SystemFacts& System() override { return system; }
    ServiceRecord& Record() override { return record; }
    const ServicesSettings& Settings() const override { return settings; }
    void Update() override { queue.Run(); }

    // The queue and record are declared before the fakes, which hold references to them: they must
    // be built first and destroyed last.
    MainThreadQueue queue;
    ServiceRecord record;
    ServicesSettings settings;
    FakeHttp http{queue, record};
    FakeGames games{queue, record};
    FakeAnalytics analytics{record};
    FakeRatePrompt rate{record};
    FakeAlerts alerts{record};
    FakePages pages{record};
    FakeSystem system;
};

}  // namespace game::platform
