#pragma once
// The social manager: sign-in, achievements and leaderboards through the platform's games
// service. The game names achievements and leaderboards by its own ids (completeWorld1,
// bestTime_level1-1); the identifier map set on the component turns them into the store's.
//
// A persistent single instance. Its platform implementation is made at creation and lives as long
// as it does; answers that come back after it is gone are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/AuthenticationEvent.h"
#include "game/services/OrbelSingleton.h"
#include "game/services/OrbelSocialBaseImplementation.h"
#include "game/services/OrbelSocialIdentifiers.h"

namespace game {

class OrbelSocial : public OrbelSingleton<OrbelSocial> {
    ENGINE_COMPONENT(OrbelSocial, OrbelSingleton<OrbelSocial>)
  public:
    using Callback = std::function<void(bool)>;

    /// Told of every sign-in result and of sign-out (false). Listeners remove themselves before
    /// they go.
    static inline AuthenticationEvent OnAuthenticationChanged;

    /// The identifier map: every leaderboard and achievement the game reports, with its store ids.
    std::vector<OrbelLeaderboard> leaderboards;
    std::vector<OrbelAchievement> achievements;

    void Authenticate(Callback callback = {});
    bool IsSignedIn() const;
    void ReportScore(int64_t score, std::string_view leaderboardIdentifier, Callback callback = {});
    void UnlockAchievement(std::string_view achievementIdentifier, Callback callback = {});
    void SignOut();
    void ShowAchievements();
    void ShowLeaderboards();
    void ShowLeaderboard(std::string_view localID);
    // The store id of a local id; the empty text (and an error) when the map has none.
    std::string GetStoreSpecificLeaderboardID(std::string_view localId) const;
    std::string GetStoreSpecificAchievementID(std::string_view localId) const;

    OrbelSocialBaseImplementation* Implementation() const { return m_impl.get(); }

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<OrbelSocial>& t);

  protected:
    void OnSingletonCreate() override;

  private:
    std::unique_ptr<OrbelSocialBaseImplementation> m_impl;
};

}  // namespace game
