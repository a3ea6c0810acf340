/*
 * Receives the game side's requests as named messages, passes them to the news manager, the social
 * manager, analytics or the platform's page opener, and sends results back as messages on the same
 * object. Some answers go out before the request returns, while sign-in, unlocks and scores answer
 * from a callback given to the social manager. In the other direction it puts questions to the
 * game side, whose replies land in fields or a held callback that the asking method then uses. The
 * last reported input device is kept here as well.
 */
#include "game/services/OrbelServicesideRelay.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/platform/PlatformServices.h"
#include "game/services/OrbelAnalytics.h"
#include "game/services/OrbelNewsManager.h"
#include "game/services/OrbelSocial.h"
#include "game/services/RelayText.h"
#include "game/services/ScoreMessage.h"

namespace game {

using platform::Platform;

void OrbelServicesideRelay::Describe(engine::TypeBuilder<OrbelServicesideRelay>& t) {
    using R = OrbelServicesideRelay;
    t.Field("m_DebugMode", &R::m_DebugMode);
    t.Field("m_ParameterDelimiter", &R::m_ParameterDelimiter);
    OrbelServicesideRequests::DescribeRequests(t);
}

void OrbelServicesideRelay::OnSingletonCreate() {
    m_CurrentDevice.reset();
}

// Static, so callers need no relay of their own. It returns the scene object rather than the
// component, because game-side messages are sent to that object.
engine::Object* OrbelServicesideRelay::FindRelay() {
    OrbelServicesideRelay* relay = Current();
    return relay ? &relay->GetRelay() : nullptr;
}

void OrbelServicesideRelay::SvRelaySetControllerDevice(const InputDeviceInfo& device) {
    if (m_DebugMode) {
        engine::LogInfo("Orbel~ Sv Relay setting current class: {}  name: {}", device.deviceClass,
                        device.name);
    }
    // Stored before either message goes out, so a handler that asks for CurrentDevice() while it
    // runs already sees the new device. The class travels as an int32_t because that is the
    // parameter type of the game side's handler.
    m_CurrentDevice = device;
    engine::Object& self = GetObject();
    self.SendMessage("GsRelaySetControllerClass", static_cast<int32_t>(m_CurrentDevice->deviceClass),
                     engine::Receiver::Required);
    self.SendMessage("GsRelaySetControllerName", m_CurrentDevice->name, engine::Receiver::Required);
}

// ---- requests ----

void OrbelServicesideRelay::SvRelayIsTV() {
    Note("SvRelayIsTV");
    Log("Orbel~ Sv Relay Checking if IsTV...");
    // The flag was read once when the news manager started, so this is a plain lookup and the
    // answer goes out before the request returns.
    Answer("GsRelayIsTVCallback", OrbelNewsManager::Instance(GetWorld())->IsTV());
}

void OrbelServicesideRelay::SvRelayShowCreative() {
    Note("SvRelayShowCreative");
    Log("Orbel~ Sv Relay Showing Creative...");
    OrbelNewsManager::Instance(GetWorld())->ShowCreative();
}

void OrbelServicesideRelay::SvRelayShowMoreGames() {
    Note("SvRelayShowMoreGames");
    Log("Orbel~ Sv Relay Showing More Games...");
    std::string host = Platform().Settings().moreGamesHost;
    // Without a configured host there is no address to build, so the request ends here with a log
    // line that appears even when debug mode is off.
    if (host.empty()) {
        engine::LogInfo("Orbel~ Sv Relay: no more-games page is set; nothing opened");
        return;
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes were stripped above so that the joined path has exactly one: both "host"
    // and "host//" give "host/games/".
    Platform().Pages().Open(host + "/games/");
}

void OrbelServicesideRelay::SvRelayGetOrbelNewsID() {
    Note("SvRelayGetOrbelNewsID");
    Log("Orbel~ Sv Relay Showing More Games...");
    const std::string id = OrbelNewsManager::Instance(GetWorld())->GetSupportID();
    GetObject().SendMessage("GsRelaySetOrbelNewsID", id, engine::Receiver::Required);
}

void OrbelServicesideRelay::SvRelayAuthenticate() {
    Note("SvRelayAuthenticate");
    Log("Orbel~ SvRelayAuthenticate~ Authenticating...");
    // The result may arrive after this relay is gone, so the callback holds a Ref instead of a raw
    // this. It gives up if the Ref is empty or the relay is already marked destroyed.
    engine::Ref<OrbelServicesideRelay> self = this;
    OrbelSocial::Instance(GetWorld())->Authenticate([self](bool success) {
        OrbelServicesideRelay* relay = self.Get();
        if (!relay || relay->IsDestroyed()) return;
        if (relay->m_DebugMode)
            engine::LogInfo("Orbel~ SvRelayAuthenticateCallback~ success: {}", BoolText(success));
        relay->Answer("GsRelayAuthenticateCallback", success);
    });
}

void OrbelServicesideRelay::SvRelayIsAuthenticated() {
    Note("SvRelayIsAuthenticated");
    Log("ORBEL~ Sv Is Authenticated called.");
    const bool signedIn = OrbelSocial::Instance(GetWorld())->IsSignedIn();
    if (m_DebugMode) engine::LogInfo("Orbel~ SvRelayAuthenticate~ IsAuthenticated: {}", BoolText(signedIn));
    Answer("GsRelayIsAuthenticatedCallback", signedIn);
}

void OrbelServicesideRelay::SvRelayShowAchievements() {
    Note("SvRelayShowAchievements");
    Log("Orbel~ Sv Relay Showing achievements...");
    OrbelSocial::Instance(GetWorld())->ShowAchievements();
}

void OrbelServicesideRelay::SvRelayShowLeaderboards() {
    Note("SvRelayShowLeaderboards");
    Log("Orbel~ Sv Relay Showing leaderboards...");
    OrbelSocial::Instance(GetWorld())->ShowLeaderboards();
}

void OrbelServicesideRelay::SvRelayShowLeaderboard(std::string_view leaderboardID) {
    Note("SvRelayShowLeaderboard", leaderboardID);
    if (m_DebugMode) engine::LogInfo("Orbel~ Sv Relay Showing Leaderboards: {}", leaderboardID);
    OrbelSocial::Instance(GetWorld())->ShowLeaderboard(leaderboardID);
}

void OrbelServicesideRelay::SvRelayUnlockAchievement(std::string_view achievementID) {
    Note("SvRelayUnlockAchievement", achievementID);
    if (m_DebugMode) engine::LogInfo("Orbel~ SvRelayUnlockAchievement~ achievementID: {}", achievementID);
    // Guarded like the sign-in callback. The answer carries only the success flag and not the
    // achievement's id, so the game side can match it only to its one pending unlock callback.
    engine::Ref<OrbelServicesideRelay> self = this;
    OrbelSocial::Instance(GetWorld())->UnlockAchievement(achievementID, [self](bool success) {
        OrbelServicesideRelay* relay = self.Get();
        if (!relay || relay->IsDestroyed()) return;
        if (relay->m_DebugMode)
            engine::LogInfo("Orbel~ UnlockAchievement SvCallback, success: {}", BoolText(success));
        relay->Answer("GsUnlockAchievmentCallback", success);
    });
}

void OrbelServicesideRelay::SvRelaySubmitScore(std::string_view combined) {
    // Noted before parsing, so a message that turns out to be unreadable still appears in the
    // service record.
    Note("SvRelaySubmitScore", combined);
    if (m_DebugMode) engine::LogInfo("Orbel~ Sv Relay Submit Score combined: {}", combined);
    std::string error;
    // With the default separator, "bestTime_level1-1|83470" is read as the id "bestTime_level1-1"
    // and the score 83470. Delimiter() takes only the first character of m_ParameterDelimiter, and
    // '|' when that is empty. On failure no GsSubmitScoreCallback is sent, so the game side's
    // pending callback is not called for this score.
    const std::optional<ScoreMessage> score = ParseScoreMessage(combined, Delimiter(), error);
    if (!score) {
        engine::LogError("Orbel~ Sv Relay Submit Score: cannot read \"{}\" ({}); nothing reported", combined,
                         error);
        return;
    }
    engine::Ref<OrbelServicesideRelay> self = this;
    OrbelSocial::Instance(GetWorld())->ReportScore(score->score, score->leaderboardId, [self](bool success) {
        OrbelServicesideRelay* relay = self.Get();
        if (!relay || relay->IsDestroyed()) return;
        if (relay->m_DebugMode)
            engine::LogInfo("Orbel~ Sv Submit Score Callback, success: {}", BoolText(success));
        relay->Answer("GsSubmitScoreCallback", success);
    });
}

void OrbelServicesideRelay::SvRelayReportEvent(std::string_view eventID) {
    Note("SvRelayReportEvent", eventID);
    if (m_DebugMode) engine::LogInfo("ORBEL~ Sv Report Analytics Event, id: {}", eventID);
    OrbelAnalytics::Instance(GetWorld())->SubmitOrbelEvent(eventID);
}

void OrbelServicesideRelay::SvSetShouldAskToReview(bool shouldAsk) {
    Note("SvSetShouldAskToReview", BoolText(shouldAsk));
    shouldAskToReview = shouldAsk;
}

// Serves both forms of SvRelayGetLocalization: the text is stored for the one that returns it, and
// handed to the held callback if the other form set one.
void OrbelServicesideRelay::SvLocalizationCallback(std::string_view text) {
    Note("SvLocalizationCallback", text);
    if (m_DebugMode) engine::LogInfo("Orbel~ Sv Localization Callback, text: {}", text);
    localizedString = std::string(text);
    if (!LocalizationCallbackHolder) return;
    // Moved out and cleared before the call, so a callback that asks for another text can install
    // its own without this one being in the way. The explicit nullptr is needed because a
    // moved-from std::function is left in an unspecified state.
    LocalizationCallback callback = std::move(LocalizationCallbackHolder);
    LocalizationCallbackHolder = nullptr;
    callback(text);
}

// ---- for other service components ----

bool OrbelServicesideRelay::SvShouldAskToReview() {
    // The game side replies with SvSetShouldAskToReview during this send, which updates the field
    // returned below. The send must therefore come first.
    GetObject().SendMessage("GsShouldAskToReview", {}, engine::Receiver::Required);
    return shouldAskToReview;
}

void OrbelServicesideRelay::SvRelayGetLocalization(std::string_view keyID, LocalizationCallback callback) {
    if (m_DebugMode) engine::LogInfo("Orbel~ Sv Relay Get Localization, KeyID: {}", keyID);
    // Set before the send because the answer arrives during it.
    LocalizationCallbackHolder = std::move(callback);
    GetObject().SendMessage("GsGetLocalization", keyID, engine::Receiver::Required);
    // Answers arrive inside the send; one still waiting now would fire for someone else's text.
    LocalizationCallbackHolder = nullptr;
}

std::optional<std::string> OrbelServicesideRelay::SvRelayGetLocalization(std::string_view keyID) {
    // Emptied first so that nullopt really means no answer. Otherwise the text of an earlier key,
    // including one fetched through the callback form, would be returned for this one.
    localizedString.reset();
    GetObject().SendMessage("GsGetLocalization", keyID, engine::Receiver::Required);
    return localizedString;
}

// ---- helpers ----

void OrbelServicesideRelay::Log(std::string_view line) const {
    if (m_DebugMode) engine::LogInfo("{}", line);
}

// Independent of m_DebugMode: requests reach the platform's record even when logging is off.
void OrbelServicesideRelay::Note(std::string_view message, std::string_view argument) {
    Platform().Record().Add(message, argument);
}

// Common exit for the yes/no answers. The receiver is required, since an answer is meant for a
// game side on this same object.
void OrbelServicesideRelay::Answer(std::string_view message, bool value) {
    GetObject().SendMessage(message, value, engine::Receiver::Required);
}

}  // namespace game
