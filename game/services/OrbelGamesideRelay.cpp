/*
 * Carries calls between game code and a service side that listens on the same object. A request
 * logs, stores its callback if it takes one, and sends an "Sv" message; a reply comes back as a
 * "Gs" message registered in Describe, which updates a held value, runs the stored callback
 * through Answer, or does both. Each kind of request that takes a callback has one slot for it, so
 * a new request replaces one still waiting. Other "Gs" messages let the service side set
 * controller details, fetch localized text and control the audio volumes.
 */
#include "game/services/OrbelGamesideRelay.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/services/RelayText.h"

namespace game {

// Messages are sent by name, so these strings must keep matching what the service side sends,
// spelling included ("GsUnlockAchievmentCallback").
void OrbelGamesideRelay::Describe(engine::TypeBuilder<OrbelGamesideRelay>& t) {
    using R = OrbelGamesideRelay;
    t.Field("m_DebugMode", &R::m_DebugMode);
    t.Field("m_ParameterDelimiter", &R::m_ParameterDelimiter);
    t.Message("GsRelaySetControllerClass", &R::GsRelaySetControllerClass);
    t.Message("GsRelaySetControllerName", &R::GsRelaySetControllerName);
    t.Message("GsRelayIsTVCallback", &R::GsRelayIsTVCallback);
    t.Message("GsRelaySetOrbelNewsID", &R::GsRelaySetOrbelNewsID);
    t.Message("GsRelayAuthenticateCallback", &R::GsRelayAuthenticateCallback);
    t.Message("GsRelayIsAuthenticatedCallback", &R::GsRelayIsAuthenticatedCallback);
    t.Message("GsUnlockAchievmentCallback", &R::GsUnlockAchievmentCallback);
    t.Message("GsSubmitScoreCallback", &R::GsSubmitScoreCallback);
    t.Message("GsShouldAskToReview", &R::GsShouldAskToReview);
    t.Message("GsGetLocalization", &R::GsGetLocalization);
    t.Message("GsStoreAudio", &R::GsStoreAudio);
    t.Message("GsMuteAudio", &R::GsMuteAudio);
    t.Message("GsRestoreAudio", &R::GsRestoreAudio);
}

void OrbelGamesideRelay::OnCreate() {
    OrbelGamesideRelay* live = m_Instance.Get();
    if (live && live != this) {
        // A later scene brought its own services object; the first one stays.
        GetWorld().Destroy(&GetObject());
        return;
    }
    // Also reached when an earlier relay is gone, so the next one created takes its place.
    m_Instance = this;
}

// ---- requests ----

bool OrbelGamesideRelay::GsRelayIsTV(BoolCallback callback) {
    Log("Orbel~ Gs Relay Checking if IsTV...");
    // Stored before the send, so that a reply arriving while Send is still running finds it.
    m_IsTVCallback = std::move(callback);
    Send("SvRelayIsTV");
    // Up to date only if the reply came during Send; otherwise this is the last value held, and
    // the callback brings the new one.
    return m_IsTV;
}

std::string OrbelGamesideRelay::GsRelayGetOrbelNewsID() {
    Log("Orbel~ Gs Relay Getting OrbelNews ID...");
    Send("SvRelayGetOrbelNewsID");
    return orbelnewsID;
}

void OrbelGamesideRelay::GsRelayShowCreative() {
    Log("Orbel~ Gs Relay Show Creative...");
    Send("SvRelayShowCreative");
}

void OrbelGamesideRelay::GsRelayShowMoreGames() {
    Log("Orbel~ Gs Relay Show More Games...");
    Send("SvRelayShowMoreGames");
}

void OrbelGamesideRelay::GsRelayAuthenticate(BoolCallback callback) {
    Log("Orbel~ GsRelayAuthenticate~ Authenticating...");
    m_AuthenticateCallback = std::move(callback);
    Send("SvRelayAuthenticate");
}

bool OrbelGamesideRelay::GsRelayIsAuthenticated() {
    Log("ORBEL~ Gs Is Authenticated called.");
    Send("SvRelayIsAuthenticated");
    // This request takes no callback, so a reply that comes after the return shows up only in a
    // later call.
    return m_IsAuthenticatedHolder;
}

void OrbelGamesideRelay::GsRelayShowAchievements() {
    Log("Orbel~ Gs Relay Showing achievements...");
    Send("SvRelayShowAchievements");
}

void OrbelGamesideRelay::GsRelayShowLeaderboards() {
    Log("Orbel~ Gs Relay Showing leaderboards...");
    Send("SvRelayShowLeaderboards");
}

void OrbelGamesideRelay::GsRelayShowLeaderboard(std::string_view leaderboardID) {
    // Checked here as well as in Log, so that the text is not formatted when debug logging is off.
    if (m_DebugMode) Log(fmt::format("Orbel~ Gs Relay Showing leaderboard: {}", leaderboardID));
    Send("SvRelayShowLeaderboard", leaderboardID);
}

void OrbelGamesideRelay::GsRelayUnlockAchievement(std::string_view achievementID, BoolCallback callback) {
    if (m_DebugMode) Log(fmt::format("ORBEL~ Gs Unlock Achievement, achievmentID: {}", achievementID));
    m_UnlockAchievmentCallback = std::move(callback);
    Send("SvRelayUnlockAchievement", achievementID);
}

void OrbelGamesideRelay::GsRelaySubmitScore(std::string_view leaderboardID, float score,
                                            BoolCallback callback) {
    if (m_DebugMode) {
        Log(fmt::format("ORBEL~ Gs Submit Score, leadboardID: {}  score: {}", leaderboardID,
                        ScoreText(score * 100.0f)));
    }
    m_SubmitScoreCallback = std::move(callback);
    // Leaderboards hold whole milliseconds; the service side truncates what it reads back.
    const float milliseconds = score * 1000.0f;
    // The message has one argument, so both values share a string: a score of 12.5 gives the
    // leaderboard ID, the delimiter, then 12500 as ScoreText writes it. The service side has to
    // split on the same delimiter.
    std::string message;
    message.reserve(leaderboardID.size() + m_ParameterDelimiter.size() + 16);
    message.append(leaderboardID).append(m_ParameterDelimiter).append(ScoreText(milliseconds));
    Send("SvRelaySubmitScore", message);
}

void OrbelGamesideRelay::GsReportEvent(std::string_view eventID) {
    if (m_DebugMode) Log(fmt::format("ORBEL~ Gs Report Analytics Event, id: {}", eventID));
    Send("SvRelayReportEvent", eventID);
}

// ---- from the service side ----

void OrbelGamesideRelay::GsRelaySetControllerClass(int32_t controllerClass) {
    if (m_DebugMode) Log(fmt::format("Orbel~ Gs Relay setting controller class: {}", controllerClass));
    TavoGlobalVariables::controllerClass = controllerClass;
}

void OrbelGamesideRelay::GsRelaySetControllerName(std::string_view controllerName) {
    if (m_DebugMode) Log(fmt::format("Orbel~ Gs Relay setting controller name: {}", controllerName));
    TavoGlobalVariables::controllerName = controllerName;
}

void OrbelGamesideRelay::GsRelayIsTVCallback(bool isTV) {
    if (m_DebugMode) Log(fmt::format("Orbel~ GsRelayIsTVCallback~ isTV: {}", BoolText(isTV)));
    // Updated before the callback runs, so a GsRelayIsTV call made from it starts from the new
    // value.
    m_IsTV = isTV;
    Answer(m_IsTVCallback, isTV);
}

void OrbelGamesideRelay::GsRelaySetOrbelNewsID(std::string_view id) {
    if (m_DebugMode) Log(fmt::format("Orbel~ Gs Relay Setting ID: {}", id));
    orbelnewsID = id;
}

void OrbelGamesideRelay::GsRelayAuthenticateCallback(bool success) {
    if (m_DebugMode) Log(fmt::format("Orbel~ GsRelayAuthenticateCallback~ success: {}", BoolText(success)));
    Answer(m_AuthenticateCallback, success);
}

void OrbelGamesideRelay::GsRelayIsAuthenticatedCallback(bool authenticated) {
    if (m_DebugMode) {
        Log(fmt::format("ORBEL~ Gs Is Authenticated Callback, authenticated: {}", BoolText(authenticated)));
    }
    m_IsAuthenticatedHolder = authenticated;
}

void OrbelGamesideRelay::GsUnlockAchievmentCallback(bool success) {
    if (m_DebugMode)
        Log(fmt::format("ORBEL~ Gs Unlock Achievement Callback, success: {}", BoolText(success)));
    Answer(m_UnlockAchievmentCallback, success);
}

void OrbelGamesideRelay::GsSubmitScoreCallback(bool success) {
    if (m_DebugMode) Log(fmt::format("ORBEL~ Gs Submit Score Callback, success: {}", BoolText(success)));
    Answer(m_SubmitScoreCallback, success);
}

void OrbelGamesideRelay::GsShouldAskToReview() {
    // The handler returns nothing; its answer goes back as a message of its own, carrying the flag
    // read from the save slot.
    GetObject().SendMessage("SvSetShouldAskToReview", TavoSaveSlotData::GetBool("level1-BisCompleted"),
                            engine::Receiver::Required);
}

void OrbelGamesideRelay::GsGetLocalization(std::string_view key) {
    const std::string text = TavoGlobalVariables::LocalizeString(key);
    GetObject().SendMessage("SvLocalizationCallback", text, engine::Receiver::Required);
}

void OrbelGamesideRelay::GsStoreAudio() {
    Log("ORBEL~ Gs Relay, storing audio settings.");
    // Must run before GsMuteAudio: once muted, this would hold zeros and GsRestoreAudio would
    // bring back silence.
    m_MusicHolder = TavoGlobalVariables::musicVolume;
    m_SoundHolder = TavoGlobalVariables::soundVolume;
}

// Does not save the volumes itself; the values to return to are those of the last GsStoreAudio.
void OrbelGamesideRelay::GsMuteAudio() {
    Log("ORBEL~ Gs Relay, storing audio settings.");
    TavoGlobalVariables::musicVolume = 0.0f;
    TavoGlobalVariables::soundVolume = 0.0f;
}

void OrbelGamesideRelay::GsRestoreAudio() {
    Log("ORBEL~ Gs Relay, storing audio settings.");
    // The holders are not cleared, so restoring twice gives the same volumes.
    TavoGlobalVariables::musicVolume = m_MusicHolder;
    TavoGlobalVariables::soundVolume = m_SoundHolder;
}

// ---- helpers ----

void OrbelGamesideRelay::Send(std::string_view message) {
    // Goes to this relay's own object, so the service side has to be reachable there.
    GetObject().SendMessage(message, {}, engine::Receiver::Required);
}

void OrbelGamesideRelay::Send(std::string_view message, std::string_view argument) {
    GetObject().SendMessage(message, argument, engine::Receiver::Required);
}

void OrbelGamesideRelay::Log(std::string_view line) const {
    if (m_DebugMode) engine::LogInfo("{}", line);
}

// Takes the callback out of its slot before calling it: the callback may then make the same
// request again without its new callback being wiped, and a repeated reply finds the slot empty
// and does nothing.
void OrbelGamesideRelay::Answer(BoolCallback& pending, bool value) {
    if (!pending) return;
    BoolCallback callback = std::move(pending);
    // A moved-from std::function is not guaranteed to be empty, so the slot is cleared explicitly.
    pending = nullptr;
    callback(value);
}

}  // namespace game
