#pragma once
// A test fake of the service side of the relay pair: put next to a game-side relay instead of
// OrbelServicesideRelay, it answers every message the game side sends there and records each one
// (name and argument), so the game side can be tested on its own.
//
// It reaches no store, no web page and no analytics service, and it does not pretend to: it
// answers as a signed-out device without a connection would.
// - "SvRelayIsTV": `isTV`, at once ("GsRelayIsTVCallback").
// - "SvRelayGetOrbelNewsID": no news feature, so an empty identifier ("GsRelaySetOrbelNewsID").
// - "SvRelayAuthenticate": the sign-in fails at once ("GsRelayAuthenticateCallback" False).
// - "SvRelayIsAuthenticated": not signed in ("GsRelayIsAuthenticatedCallback" False).
// - "SvRelayUnlockAchievement", "SvRelaySubmitScore": never answered, as a signed-out service
//   never answers them; the game side's callback stays pending.
// - the screens, the more-games page, the promotion, analytics events, and the game side's own
//   answers ("SvSetShouldAskToReview", "SvLocalizationCallback"): recorded only.
// Never on the same object as OrbelServicesideRelay: both would answer.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/services/OrbelServicesideRequests.h"

namespace engine {
class World;
}

namespace game {

// One message the game side sent to the service side.
struct ServiceRequest {
    std::string message;
    std::string argument;  // empty when the message has none; booleans as "True" / "False"

    bool operator==(const ServiceRequest&) const = default;
};

class OrbelServicesideStandIn : public engine::Component, public OrbelServicesideRequests {
    ENGINE_COMPONENT(OrbelServicesideStandIn, engine::Component)
  public:
    /// Answer to "is this a TV box". No TV detection here, so it is what the content says.
    bool isTV = false;
    /// Log each request with what was done about it.
    bool m_DebugMode = false;
    /// Requests kept, oldest dropped first. Enough for the overlay's list; each costs a few dozen
    /// bytes, and a long session sends thousands (an analytics event per death).
    int32_t maxRecorded = 256;

    // Oldest first.
    const std::deque<ServiceRequest>& Requests() const { return requests_; }
    // How many of the kept requests carry this message name.
    int Count(std::string_view message) const;
    // The last kept request, or nullptr.
    const ServiceRequest* Last() const { return requests_.empty() ? nullptr : &requests_.back(); }
    void ClearRequests() { requests_.clear(); }
    // The kept requests of every live stand-in in the world, oldest first, as
    // [{"message": ..., "argument": ...}], for the headless dump.
    static nlohmann::json DumpRequests(engine::World& world);

    // ---- requests from the game side (OrbelServicesideRequests) ----
    void SvRelayIsTV() override;
    void SvRelayShowCreative() override;
    void SvRelayShowMoreGames() override;
    void SvRelayGetOrbelNewsID() override;
    void SvRelayAuthenticate() override;
    void SvRelayIsAuthenticated() override;
    void SvRelayShowAchievements() override;
    void SvRelayShowLeaderboards() override;
    void SvRelayShowLeaderboard(std::string_view leaderboardID) override;
    void SvRelayUnlockAchievement(std::string_view achievementID) override;
    void SvRelaySubmitScore(std::string_view combined) override;
    void SvRelayReportEvent(std::string_view eventID) override;
    void SvSetShouldAskToReview(bool shouldAsk) override;
    void SvLocalizationCallback(std::string_view text) override;

    static void Describe(engine::TypeBuilder<OrbelServicesideStandIn>& t);

  private:
    void Record(std::string_view message, std::string_view argument, std::string_view outcome);
    void Reply(std::string_view message, bool value);

    std::deque<ServiceRequest> requests_;
};

}  // namespace game
