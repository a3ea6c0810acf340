#pragma once
// The social manager's implementation for Google Play Games. It keeps the player's automatic
// sign-in choice: a refused or failed sign-in stops the automatic ones until the player signs in
// successfully again (from the achievements button, say); signing out stops them too. The choice
// is flushed as soon as it is written, since a phone may end the game on the title.
#include "game/services/AuthenticationEvent.h"
#include "game/services/OrbelSocialBaseImplementation.h"

namespace game {

class OrbelSocialGooglePlay : public OrbelSocialBaseImplementation {
  public:
    static constexpr const char* kIgnoreAutoSignInKey = "Orbel.SocialManager.ignoreGoogleAutoSignInKey";

    explicit OrbelSocialGooglePlay(AuthenticationEvent& authenticationChanged)
        : event_(authenticationChanged) {}
    ~OrbelSocialGooglePlay() override;

    bool isInitialized = false;

    void Initialize() override;
    bool SignOut() override;
    void ReportScore(int64_t score, std::string_view leaderboardIdentifier, Callback callback) override;
    void UnlockAchievement(std::string_view achievementIdentifier, Callback callback) override;
    void ShowLeaderboard(std::string_view leaderboardID) override;
    void ImplementationOnDestroy() override;

    static bool ShouldAutoSignIn();
    static void AuthCallbackChangeAutoSignIn(bool authenticated);
    static void EnableAutoSignIn();
    static void DisableAutoSignIn();

  private:
    AuthenticationEvent& event_;
    AuthenticationEvent::Token subscription_ = 0;
};

}  // namespace game
