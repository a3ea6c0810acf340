#pragma once
// The games service of the platform (Google Play Games on Android): the player's sign-in, their
// achievements and leaderboard scores, and the service's own screens. Identifiers are the store's.
// Results arrive later on the main thread, from the platform's per-frame update; a request that
// the service never answers (a sign-in dialog left open) never calls back.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::platform {

class GamesServices {
  public:
    using Result = std::function<void(bool)>;

    virtual ~GamesServices() = default;
    virtual void SignIn(Result result) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignOut() = 0;
    virtual void SubmitScore(std::string_view leaderboardId, int64_t score, Result result) = 0;
    virtual void UnlockAchievement(std::string_view achievementId, Result result) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboard(std::string_view leaderboardId) = 0;
    // The store identifiers the game knows, so the service's screens can list what is still locked.
    virtual void SetCatalogue(std::vector<std::string> achievementIds,
                              std::vector<std::string> leaderboardIds) = 0;
};

}  // namespace game::platform
