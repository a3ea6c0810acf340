/*
 * Sends social requests to the platform's games service and funnels sign-ins through one queue.
 * SignIn adds a waiter and starts a platform sign-in if none is running; Finish then empties the
 * queue in order and tells the result listener last. Scores and achievements that arrive during a
 * sign-in become waiters themselves and are sent again from there. Platform answers pass through
 * Guarded, which needs alive_ to live exactly as long as the object.
 */
#include "game/services/OrbelSocialBaseImplementation.h"

#include "game/platform/PlatformServices.h"

namespace game {

using platform::Platform;

OrbelSocialBaseImplementation::OrbelSocialBaseImplementation() : alive_(std::make_shared<int>(0)) {}

OrbelSocialBaseImplementation::~OrbelSocialBaseImplementation() = default;

// Only the lifetime of alive_ matters, not the number in it. The test comes before the callback,
// so a lambda that captured this is never entered once the object is gone. An empty callback is
// accepted.
OrbelSocialBaseImplementation::Callback OrbelSocialBaseImplementation::Guarded(Callback callback) const {
    return [alive = std::weak_ptr<int>(alive_), callback = std::move(callback)](bool result) {
        if (alive.expired()) return;
        if (callback) callback(result);
    };
}

void OrbelSocialBaseImplementation::SignIn(Callback then) {
    waiting_.push_back(std::move(then));
    if (signingIn_) return;
    // Set before the platform call, so that an answer given inside that call can clear it in
    // Finish and have it stay cleared.
    signingIn_ = true;
    Platform().Games().SignIn(Guarded([this](bool result) { Finish(result); }));
}

void OrbelSocialBaseImplementation::Finish(bool result) {
    // Cleared, and the queue swapped out, before any waiter runs. A waiting ReportScore then goes
    // through to the platform instead of queueing again, and a waiter that starts a new sign-in
    // lands in the fresh queue, not in the list being walked.
    signingIn_ = false;
    std::vector<Callback> waiting;
    waiting.swap(waiting_);
    // Take the listener's copy first: a waiter may end this implementation's life. The weak
    // handle then tells the loop to stop.
    std::weak_ptr<int> alive = alive_;
    auto listener = resultListener_;
    for (Callback& callback : waiting) {
        if (alive.expired()) return;
        if (callback) callback(result);
    }
    if (!alive.expired() && listener) listener(result);
}

void OrbelSocialBaseImplementation::Authenticate(Callback callback) {
    SignIn(std::move(callback));
}

bool OrbelSocialBaseImplementation::IsSignedIn() {
    return Platform().Games().IsSignedIn();
}

void OrbelSocialBaseImplementation::ReportScore(int64_t score, std::string_view leaderboardIdentifier,
                                                Callback callback) {
    if (signingIn_) {
        // Waits for the sign-in in progress and goes out if it succeeds.
        SignIn([this, score, id = std::string(leaderboardIdentifier),
                callback = std::move(callback)](bool ok) mutable {
            if (ok) ReportScore(score, id, std::move(callback));
        });
        return;
    }
    // Unlike the Show methods, a score does not start a sign-in here; it is dropped and its
    // callback is not called.
    if (!IsSignedIn()) return;
    Platform().Games().SubmitScore(leaderboardIdentifier, score, Guarded(std::move(callback)));
}

void OrbelSocialBaseImplementation::UnlockAchievement(std::string_view achievementIdentifier,
                                                      Callback callback) {
    // The generic interface knows progress, not unlocks: 100 percent is unlocked.
    if (signingIn_) {
        SignIn(
            [this, id = std::string(achievementIdentifier), callback = std::move(callback)](bool ok) mutable {
                if (ok) UnlockAchievement(id, std::move(callback));
            });
        return;
    }
    if (!IsSignedIn()) return;
    Platform().Games().UnlockAchievement(achievementIdentifier, Guarded(std::move(callback)));
}

void OrbelSocialBaseImplementation::ShowLeaderboards() {
    if (IsSignedIn()) {
        Platform().Games().ShowLeaderboards();
        return;
    }
    SignIn([](bool ok) {
        if (ok) Platform().Games().ShowLeaderboards();
    });
}

void OrbelSocialBaseImplementation::ShowAchievements() {
    if (IsSignedIn()) {
        Platform().Games().ShowAchievements();
        return;
    }
    SignIn([](bool ok) {
        if (ok) Platform().Games().ShowAchievements();
    });
}

}  // namespace game
