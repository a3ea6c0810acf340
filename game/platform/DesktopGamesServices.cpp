/*
 * Keeps the player's sign-in, unlocks and best scores in a local profile, loaded at construction
 * and saved after changes. Whether a score or unlock counts is decided at the call, but its result
 * goes through the queue, so no caller is called back from inside its own request. Sign-in changes
 * the profile only when its queued answer runs.
 */
#include "game/platform/DesktopGamesServices.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game::platform {

DesktopGamesServices::DesktopGamesServices(std::string profilePath, SignInMode mode, MainThreadQueue& queue,
                                           ServiceRecord& record)
    : path_(std::move(profilePath)),
      mode_(mode),
      queue_(queue),
      record_(record),
      profile_(LocalProfile::Load(path_)) {}

void DesktopGamesServices::SetCatalogue(std::vector<std::string> achievementIds,
                                        std::vector<std::string> leaderboardIds) {
    achievementIds_ = std::move(achievementIds);
    leaderboardIds_ = std::move(leaderboardIds);
}

void DesktopGamesServices::SignIn(Result result) {
    record_.Add("SignIn");
    // A second request while the dialog is up joins the first: one dialog, one answer for all.
    const bool first = pendingSignIns_.empty();
    pendingSignIns_.push_back(std::move(result));
    if (!first || mode_ == SignInMode::NeverAnswer) return;
    const bool accept = mode_ == SignInMode::Accept;
    queue_.Post([this, accept] {
        profile_.signedIn = accept;
        Save();
        record_.Add("SignInResult", accept ? "True" : "False");
        std::vector<Result> waiting;
        // The list is emptied before the callbacks run, so one that calls SignIn again starts a
        // new request instead of growing the vector being walked.
        waiting.swap(pendingSignIns_);
        for (Result& r : waiting)
            if (r) r(accept);
    });
}

void DesktopGamesServices::SignOut() {
    record_.Add("SignOut");
    profile_.signedIn = false;
    Save();
}

void DesktopGamesServices::SubmitScore(std::string_view leaderboardId, int64_t score, Result result) {
    record_.Add("SubmitScore", fmt::format("{}|{}", leaderboardId, score));
    const bool ok = profile_.signedIn;
    if (ok) {
        // A first score is stored as it is; after that only a smaller one replaces it: with 5200
        // stored, 4900 takes its place and 6000 changes nothing.
        auto [it, inserted] = profile_.bestScores.try_emplace(std::string(leaderboardId), score);
        if (!inserted && score < it->second) it->second = score;
        Save();
    }
    queue_.Post([ok, result = std::move(result)] {
        if (result) result(ok);
    });
}

void DesktopGamesServices::UnlockAchievement(std::string_view achievementId, Result result) {
    record_.Add("UnlockAchievement", achievementId);
    const bool ok = profile_.signedIn;
    bool first = false;
    if (ok) {
        first = profile_.achievements.insert(std::string(achievementId)).second;
        if (first) Save();
    }
    queue_.Post([this, ok, first, id = std::string(achievementId), result = std::move(result)] {
        // The listener hears only of an unlock new to the profile, and before the caller's result.
        // The id is a copy because the caller's view may be gone by now.
        if (first && unlockListener_) unlockListener_(id);
        if (result) result(ok);
    });
}

void DesktopGamesServices::Present(GamesScreen screen, std::string_view leaderboardId) {
    // Indexed by GamesScreen, so the names must stay in the order of its enumerators.
    static constexpr const char* kNames[] = {"ShowAchievements", "ShowLeaderboards", "ShowLeaderboard"};
    record_.Add(kNames[static_cast<int>(screen)], leaderboardId);
    if (!presenter_) return;
    // The view points into this service's own members, so its pointers are valid only while the
    // service lives.
    presenter_({screen, std::string(leaderboardId), &profile_, &achievementIds_, &leaderboardIds_});
}

void DesktopGamesServices::Save() const {
    profile_.Save(path_);
}

}  // namespace game::platform
