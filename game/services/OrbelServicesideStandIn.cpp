#include "game/services/OrbelServicesideStandIn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/RelayText.h"

namespace game {

namespace {
// These outcome texts go only to the debug log; the kept requests hold just the name and the
// argument.
constexpr std::string_view kNoAnswer = "offline, no answer";
constexpr std::string_view kNothingDone = "offline, nothing done";
}  // namespace

void OrbelServicesideStandIn::Describe(engine::TypeBuilder<OrbelServicesideStandIn>& t) {
    using S = OrbelServicesideStandIn;
    t.Field("isTV", &S::isTV);
    t.Field("maxRecorded", &S::maxRecorded);
    t.Field("m_DebugMode", &S::m_DebugMode);
    OrbelServicesideRequests::DescribeRequests(t);
}

// Counts exact name matches among the kept requests only, so those already dropped at the cap are
// not included.
int OrbelServicesideStandIn::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const ServiceRequest& r) { return r.message == message; }));
}

nlohmann::json OrbelServicesideStandIn::DumpRequests(engine::World& world) {
    std::vector<OrbelServicesideStandIn*> standIns;
    world.FindAll(standIns, true);
    nlohmann::json list = nlohmann::json::array();
    for (const OrbelServicesideStandIn* standIn : standIns) {
        if (standIn->IsDestroyed()) continue;
        for (const ServiceRequest& request : standIn->Requests())
            list.push_back({{"message", request.message}, {"argument", request.argument}});
    }
    return list;
}

void OrbelServicesideStandIn::SvRelayIsTV() {
    // Recorded before the reply, because the reply runs the game side's handler at once. Requests
    // made from there are then listed after this one, in the order they were sent.
    Record("SvRelayIsTV", {}, isTV ? "answering isTV True" : "answering isTV False");
    Reply("GsRelayIsTVCallback", isTV);
}

void OrbelServicesideStandIn::SvRelayShowCreative() {
    Record("SvRelayShowCreative", {}, kNothingDone);
}

void OrbelServicesideStandIn::SvRelayShowMoreGames() {
    Record("SvRelayShowMoreGames", {}, kNothingDone);
}

void OrbelServicesideStandIn::SvRelayGetOrbelNewsID() {
    Record("SvRelayGetOrbelNewsID", {}, "no news feature, answering an empty id");
    GetObject().SendMessage("GsRelaySetOrbelNewsID", std::string_view(), engine::Receiver::Required);
}

void OrbelServicesideStandIn::SvRelayAuthenticate() {
    Record("SvRelayAuthenticate", {}, "offline, sign-in failed");
    Reply("GsRelayAuthenticateCallback", false);
}

void OrbelServicesideStandIn::SvRelayIsAuthenticated() {
    Record("SvRelayIsAuthenticated", {}, "offline, not signed in");
    Reply("GsRelayIsAuthenticatedCallback", false);
}

void OrbelServicesideStandIn::SvRelayShowAchievements() {
    Record("SvRelayShowAchievements", {}, kNothingDone);
}

void OrbelServicesideStandIn::SvRelayShowLeaderboards() {
    Record("SvRelayShowLeaderboards", {}, kNothingDone);
}

void OrbelServicesideStandIn::SvRelayShowLeaderboard(std::string_view leaderboardID) {
    Record("SvRelayShowLeaderboard", leaderboardID, kNothingDone);
}

void OrbelServicesideStandIn::SvRelayUnlockAchievement(std::string_view achievementID) {
    Record("SvRelayUnlockAchievement", achievementID, kNoAnswer);
}

void OrbelServicesideStandIn::SvRelaySubmitScore(std::string_view combined) {
    Record("SvRelaySubmitScore", combined, kNoAnswer);
}

void OrbelServicesideStandIn::SvRelayReportEvent(std::string_view eventID) {
    Record("SvRelayReportEvent", eventID, "not sent");
}

void OrbelServicesideStandIn::SvSetShouldAskToReview(bool shouldAsk) {
    Record("SvSetShouldAskToReview", BoolText(shouldAsk), "recorded");
}

void OrbelServicesideStandIn::SvLocalizationCallback(std::string_view text) {
    Record("SvLocalizationCallback", text, "recorded");
}

void OrbelServicesideStandIn::Record(std::string_view message, std::string_view argument,
                                     std::string_view outcome) {
    if (m_DebugMode) {
        if (argument.empty()) {
            engine::LogInfo("Orbel~ Sv Stand-in {}: {}", message, outcome);
        } else {
            engine::LogInfo("Orbel~ Sv Stand-in {} ({}): {}", message, argument, outcome);
        }
    }
    // Clamped to at least 1 before the cast. A cap of 0 would keep the loop below popping from an
    // empty deque, and a negative one would turn into a huge size_t and never limit anything. If
    // the cap is lowered from 256 to 10 with a full list, the next call drops 247 entries and adds
    // one, leaving 10.
    const size_t cap = static_cast<size_t>(std::max(maxRecorded, 1));
    while (requests_.size() >= cap) requests_.pop_front();
    // The views may point at text that lives only as long as the call, so the record keeps its own
    // copies.
    requests_.push_back({std::string(message), std::string(argument)});
}

void OrbelServicesideStandIn::Reply(std::string_view message, bool value) {
    GetObject().SendMessage(message, value, engine::Receiver::Required);
}

}  // namespace game
