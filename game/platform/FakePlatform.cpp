/*
 * Implements the fakes: calls are noted in the shared record, and many also in public lists a test
 * can inspect. HTTP and games answers are worked out at the call and delivered when the queue
 * runs, while a rate prompt stays open until the test calls Answer.
 */
#include "game/platform/FakePlatform.h"

#include "engine/core/Log.h"

namespace game::platform {

namespace {
std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

HttpService::RequestId FakeHttp::Get(std::string_view url, float, size_t maxBodyBytes, Callback callback) {
    const RequestId id = nextId_++;
    requests.emplace_back(url);
    record_.Add("HttpGet", url);
    HttpAnswer answer;
    // The scripted answer is looked up now, so scripting one after this call affects only later
    // requests.
    if (auto it = answers_.find(std::string(url)); it != answers_.end()) {
        answer = it->second;
        if (answer.body.size() > maxBodyBytes) {
            // A 10-byte body under a cap of 4 arrives as its first 4 bytes with an error, so Ok()
            // is false although the scripted status is kept.
            answer.body.resize(maxBodyBytes);
            answer.error = "body over the cap";
        }
    } else {
        answer.error = "no network";
    }
    queue_.Post([this, id, answer = std::move(answer), callback = std::move(callback)] {
        // Checked at delivery, so a request can be cancelled at any time before the queue reaches
        // it.
        if (cancelled_.count(id)) return;
        if (callback) callback(answer);
    });
    return id;
}

void FakeGames::SignIn(Result result) {
    ++signInRequests;
    record_.Add("SignIn");
    // The callback is dropped here, after the request has been counted and recorded.
    if (signInMode == SignInMode::NeverAnswer) return;
    const bool accept = signInMode == SignInMode::Accept;
    queue_.Post([this, accept, result = std::move(result)] {
        signedIn = accept;
        record_.Add("SignInResult", BoolText(accept));
        if (result) result(accept);
    });
}

void FakeGames::SignOut() {
    signedIn = false;
    record_.Add("SignOut");
}

void FakeGames::SubmitScore(std::string_view leaderboardId, int64_t score, Result result) {
    record_.Add("SubmitScore", fmt::format("{}|{}", leaderboardId, score));
    const bool ok = signedIn;
    // Accepted scores are all kept, not just the best, so a test sees repeats and their order.
    if (ok) scores.emplace_back(leaderboardId, score);
    queue_.Post([ok, result = std::move(result)] {
        if (result) result(ok);
    });
}

void FakeGames::UnlockAchievement(std::string_view achievementId, Result result) {
    record_.Add("UnlockAchievement", achievementId);
    const bool ok = signedIn;
    if (ok) unlocked.emplace_back(achievementId);
    queue_.Post([ok, result = std::move(result)] {
        if (result) result(ok);
    });
}

void FakeAnalytics::Start(std::string_view key, bool) {
    ++starts;
    started_ = true;
    startedKey = key;
    record_.Add("AnalyticsStart");
}

void FakeAnalytics::LogEvent(std::string_view eventId, const Parameters&) {
    // Events before Start leave no trace, neither in the list nor in the record.
    if (!started_) return;
    events.emplace_back(eventId);
    record_.Add("AnalyticsEvent", eventId);
}

bool FakeRatePrompt::Show(const RatePromptTexts& texts, Callback callback) {
    if (pending_) return false;
    shown.push_back(texts);
    // The stored callback also marks the prompt as showing, so it must not be empty.
    pending_ = std::move(callback);
    record_.Add("RatePrompt", texts.message);
    return true;
}

bool FakeRatePrompt::Answer(RateAnswer answer) {
    if (!pending_) return false;
    Callback callback = std::move(pending_);
    // Cleared before the call so the callback can show another prompt; a moved-from std::function
    // is not guaranteed to be empty.
    pending_ = nullptr;
    callback(answer);
    return true;
}

void FakeAlerts::Show(std::string_view title, std::string_view message, std::string_view,
                      std::function<void()>) {
    record_.Add("Alert", fmt::format("{} : {}", title, message));
}

void FakeAlerts::Show(std::string_view title, std::string_view message, std::string_view, std::string_view,
                      std::function<void(std::optional<bool>)>) {
    record_.Add("Alert", fmt::format("{} : {}", title, message));
}

bool FakePages::Open(std::string_view url) {
    if (!IsOpenablePage(url)) {
        engine::LogWarning("[Platform] not opening {}: only https pages are opened", url);
        record_.Add("RefusedPage", url);
        return false;
    }
    opened.emplace_back(url);
    record_.Add("OpenPage", url);
    return true;
}

}  // namespace game::platform
