#pragma once
// The requests the game-side relay sends to the service side, as named messages on the services
// object: declared once here, answered by the real service side (OrbelServicesideRelay) and by
// the test stand-in (OrbelServicesideStandIn). Each of them derives from this besides its
// component base and registers the messages with DescribeRequests.
#include <string_view>
#include <type_traits>

#include "engine/core/TypeRegistry.h"

namespace game {

class OrbelServicesideRequests {
  public:
    virtual ~OrbelServicesideRequests() = default;

    virtual void SvRelayIsTV() = 0;
    virtual void SvRelayShowCreative() = 0;
    virtual void SvRelayShowMoreGames() = 0;
    virtual void SvRelayGetOrbelNewsID() = 0;
    virtual void SvRelayAuthenticate() = 0;
    virtual void SvRelayIsAuthenticated() = 0;
    virtual void SvRelayShowAchievements() = 0;
    virtual void SvRelayShowLeaderboards() = 0;
    virtual void SvRelayShowLeaderboard(std::string_view leaderboardID) = 0;
    virtual void SvRelayUnlockAchievement(std::string_view achievementID) = 0;
    // "id|83470": the score in milliseconds.
    virtual void SvRelaySubmitScore(std::string_view combined) = 0;
    virtual void SvRelayReportEvent(std::string_view eventID) = 0;
    // The game side's answers to the service side's own questions.
    virtual void SvSetShouldAskToReview(bool shouldAsk) = 0;
    virtual void SvLocalizationCallback(std::string_view text) = 0;

    // The messages of every request above, for the Describe of a component T that answers them.
    template <typename T>
    static void DescribeRequests(engine::TypeBuilder<T>& t) {
        static_assert(std::is_base_of_v<OrbelServicesideRequests, T>);
        using R = OrbelServicesideRequests;
        t.Message("SvRelayIsTV", &R::SvRelayIsTV);
        t.Message("SvRelayShowCreative", &R::SvRelayShowCreative);
        t.Message("SvRelayShowMoreGames", &R::SvRelayShowMoreGames);
        t.Message("SvRelayGetOrbelNewsID", &R::SvRelayGetOrbelNewsID);
        t.Message("SvRelayAuthenticate", &R::SvRelayAuthenticate);
        t.Message("SvRelayIsAuthenticated", &R::SvRelayIsAuthenticated);
        t.Message("SvRelayShowAchievements", &R::SvRelayShowAchievements);
        t.Message("SvRelayShowLeaderboards", &R::SvRelayShowLeaderboards);
        t.Message("SvRelayShowLeaderboard", &R::SvRelayShowLeaderboard);
        t.Message("SvRelayUnlockAchievement", &R::SvRelayUnlockAchievement);
        t.Message("SvRelaySubmitScore", &R::SvRelaySubmitScore);
        t.Message("SvRelayReportEvent", &R::SvRelayReportEvent);
        t.Message("SvSetShouldAskToReview", &R::SvSetShouldAskToReview);
        t.Message("SvLocalizationCallback", &R::SvLocalizationCallback);
    }
};

}  // namespace game
