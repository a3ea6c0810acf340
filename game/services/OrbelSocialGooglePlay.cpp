/*
 * Adds a remembered automatic sign-in choice to the base's sign-in queue. Initialize signs in if
 * the choice allows it and subscribes to the authentication event, so later results and sign-outs
 * update the stored choice. Scores and achievements start a sign-in only while the choice allows
 * it, whereas opening a leaderboard always may.
 */
#include "game/services/OrbelSocialGooglePlay.h"

#include "game/core/PlayerPrefs.h"
#include "game/platform/PlatformServices.h"

namespace game {

using platform::Platform;

OrbelSocialGooglePlay::~OrbelSocialGooglePlay() {
    // Repeats the manager's own call harmlessly, since the token is 0 by then. If the manager
    // never made it, this keeps the subscription from outliving the object.
    ImplementationOnDestroy();
}

void OrbelSocialGooglePlay::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    // The callback is also passed as the waiter because the subscription is made only afterwards:
    // an answer given at once is still stored. A later answer is stored twice with the same value.
    if (ShouldAutoSignIn()) SignIn(Guarded(&OrbelSocialGooglePlay::AuthCallbackChangeAutoSignIn));
    if (subscription_) event_.Unsubscribe(subscription_);
    subscription_ = event_.Subscribe(&OrbelSocialGooglePlay::AuthCallbackChangeAutoSignIn);
}

void OrbelSocialGooglePlay::ImplementationOnDestroy() {
    if (subscription_) event_.Unsubscribe(subscription_);
    subscription_ = 0;
}

bool OrbelSocialGooglePlay::ShouldAutoSignIn() {
    // The key stores the refusal, so a player with no saved value reads 0 and is signed in
    // automatically.
    return PlayerPrefs().GetInt(kIgnoreAutoSignInKey, 0) == 0;
}

void OrbelSocialGooglePlay::AuthCallbackChangeAutoSignIn(bool authenticated) {
    if (authenticated) {
        EnableAutoSignIn();
    } else {
        DisableAutoSignIn();
    }
}

void OrbelSocialGooglePlay::EnableAutoSignIn() {
    PlayerPrefs().SetInt(kIgnoreAutoSignInKey, 0);
    FlushPlayerPrefs();
}

void OrbelSocialGooglePlay::DisableAutoSignIn() {
    PlayerPrefs().SetInt(kIgnoreAutoSignInKey, 1);
    FlushPlayerPrefs();
}

bool OrbelSocialGooglePlay::SignOut() {
    DisableAutoSignIn();
    Platform().Games().SignOut();
    return true;
}

// With 1 stored and no sign-in running, a score is dropped without calling back. If
// ShowAchievements then signs in successfully, the event stores 0, and later scores may start a
// sign-in again.
void OrbelSocialGooglePlay::ReportScore(int64_t score, std::string_view leaderboardIdentifier,
                                        Callback callback) {
    if (IsSignedIn()) {
        Platform().Games().SubmitScore(leaderboardIdentifier, score, Guarded(std::move(callback)));
        return;
    }
    // A sign-in in progress is joined whatever the choice: the player is already answering it.
    if (!IsSigningIn() && !ShouldAutoSignIn()) return;
    SignIn([this, score, id = std::string(leaderboardIdentifier),
            callback = std::move(callback)](bool ok) mutable {
        if (ok) Platform().Games().SubmitScore(id, score, Guarded(std::move(callback)));
    });
}

void OrbelSocialGooglePlay::UnlockAchievement(std::string_view achievementIdentifier, Callback callback) {
    if (IsSignedIn()) {
        Platform().Games().UnlockAchievement(achievementIdentifier, Guarded(std::move(callback)));
        return;
    }
    if (!IsSigningIn() && !ShouldAutoSignIn()) return;
    SignIn([this, id = std::string(achievementIdentifier), callback = std::move(callback)](bool ok) mutable {
        if (ok) Platform().Games().UnlockAchievement(id, Guarded(std::move(callback)));
    });
}

void OrbelSocialGooglePlay::ShowLeaderboard(std::string_view leaderboardID) {
    if (IsSignedIn()) {
        Platform().Games().ShowLeaderboard(leaderboardID);
        return;
    }
    SignIn([id = std::string(leaderboardID)](bool ok) {
        if (ok) Platform().Games().ShowLeaderboard(id);
    });
}

}  // namespace game
