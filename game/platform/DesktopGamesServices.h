#pragma once
// The games service on the desktop: a local profile instead of a store account. Sign-in answers
// by its mode (accept in play; decline or never for tests), one frame later as a real sign-in
// would; unlocks and scores count only while signed in, and the best of each leaderboard is the
// smallest (every leaderboard of the game is a time). Its screens are drawn by a presenter the
// game installs (an in-game overlay), and a first unlock tells the unlock listener (a toast).
#include <functional>
#include <string>
#include <vector>

#include "game/platform/GamesServices.h"
#include "game/platform/LocalProfile.h"
#include "game/platform/MainThreadQueue.h"
#include "game/platform/ServiceRecord.h"
#include "game/platform/ServicesSettings.h"

namespace game::platform {

enum class GamesScreen { Achievements, Leaderboards, OneLeaderboard };

struct GamesScreenView {
    GamesScreen screen = GamesScreen::Achievements;
    std::string leaderboardId;  ///< for OneLeaderboard
    const LocalProfile* profile = nullptr;
    const std::vector<std::string>* achievementIds = nullptr;
    const std::vector<std::string>* leaderboardIds = nullptr;
};

class DesktopGamesServices : public GamesServices {
  public:
    /// `profilePath` empty: memory only.
    DesktopGamesServices(std::string profilePath, SignInMode mode, MainThreadQueue& queue,
                         ServiceRecord& record);

    void SignIn(Result result) override;
    bool IsSignedIn() const override { return profile_.signedIn; }
    void SignOut() override;
    void SubmitScore(std::string_view leaderboardId, int64_t score, Result result) override;
    void UnlockAchievement(std::string_view achievementId, Result result) override;
    void ShowAchievements() override { Present(GamesScreen::Achievements, {}); }
    void ShowLeaderboards() override { Present(GamesScreen::Leaderboards, {}); }
    void ShowLeaderboard(std::string_view id) override { Present(GamesScreen::OneLeaderboard, id); }
    void SetCatalogue(std::vector<std::string> achievementIds,
                      std::vector<std::string> leaderboardIds) override;

    void SetScreenPresenter(std::function<void(const GamesScreenView&)> presenter) {
        presenter_ = std::move(presenter);
    }
    void SetUnlockListener(std::function<void(const std::string&)> listener) {
        unlockListener_ = std::move(listener);
    }
    void SetSignInMode(SignInMode mode) { mode_ = mode; }
    const LocalProfile& Profile() const { return profile_; }

  private:
    void Present(GamesScreen screen, std::string_view leaderboardId);
    void Save() const;

    std::string path_;
    SignInMode mode_;
    MainThreadQueue& queue_;
    ServiceRecord& record_;
    LocalProfile profile_;
    std::vector<std::string> achievementIds_;
    std::vector<std::string> leaderboardIds_;
    std::vector<Result> pendingSignIns_;  // callers waiting for the sign-in in progress
    std::function<void(const GamesScreenView&)> presenter_;
    std::function<void(const std::string&)> unlockListener_;
};

}  // namespace game::platform
