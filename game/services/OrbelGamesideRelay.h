#pragma once
// The game's one door to the platform services: sign-in, achievements, leaderboards, analytics
// events, the news feature and the TV check. Game code calls an operation here; it goes out as a
// named message (a required receiver) to the service side on the same persistent services object,
// and answers come back as named messages that land in the handlers below. Delivery is immediate,
// so an answer the service side has at hand (is it a TV, is the player signed in) is stored by the
// time the request returns; answers that need the store (sign-in, unlocks, scores) may come much
// later, or never while the player is signed out.
//
// The service side also reaches game state through this component: the active controller, the
// review condition, localized texts and the audio volumes around a full-screen promotion.
//
// Callers test Instance() first and skip the call when there is no relay.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class OrbelGamesideRelay : public engine::Component {
    ENGINE_COMPONENT(OrbelGamesideRelay, engine::Component)
  public:
    /// Called once with the answer of a request.
    using BoolCallback = std::function<void(bool)>;

    /// Log every call and answer. Off in shipped content.
    bool m_DebugMode = false;
    /// Separator between the leaderboard id and the score in a score message; the service side
    /// splits at it, so the two must agree.
    std::string m_ParameterDelimiter = "|";

    // The one live relay, or nullptr.
    static OrbelGamesideRelay* Instance() { return m_Instance.Get(); }

    // ---- requests to the service side ----
    // Each request with an answer makes its callback the pending one of its kind, replacing any
    // earlier one (an empty callback leaves none pending), so an answer only ever reaches the
    // request that is still waiting for it. The answer calls it once.

    // Whether the device is a TV box; the answer arrives inside the call.
    bool GsRelayIsTV(BoolCallback callback = {});
    // The news feature's support identifier; empty when it has none.
    std::string GsRelayGetOrbelNewsID();
    void GsRelayShowCreative();
    void GsRelayShowMoreGames();
    void GsRelayAuthenticate(BoolCallback callback = {});
    // Whether the player is signed in to the games service; the answer arrives inside the call.
    bool GsRelayIsAuthenticated();
    void GsRelayShowAchievements();
    void GsRelayShowLeaderboards();
    void GsRelayShowLeaderboard(std::string_view leaderboardID);
    void GsRelayUnlockAchievement(std::string_view achievementID, BoolCallback callback = {});
    // Sends the score in milliseconds: "bestTime_level1-1|83470" for 83.47 seconds.
    void GsRelaySubmitScore(std::string_view leaderboardID, float score, BoolCallback callback = {});
    void GsReportEvent(std::string_view eventID);

    // ---- answers and requests from the service side (named messages) ----
    void GsRelaySetControllerClass(int32_t controllerClass);
    void GsRelaySetControllerName(std::string_view controllerName);
    void GsRelayIsTVCallback(bool isTV);
    void GsRelaySetOrbelNewsID(std::string_view id);
    void GsRelayAuthenticateCallback(bool success);
    void GsRelayIsAuthenticatedCallback(bool authenticated);
    void GsUnlockAchievmentCallback(bool success);
    void GsSubmitScoreCallback(bool success);
    // Answers "SvSetShouldAskToReview": the review prompt may be offered once the current slot has
    // beaten the first world's boss stage.
    void GsShouldAskToReview();
    // Answers "SvLocalizationCallback" with the key's text in the loaded language.
    void GsGetLocalization(std::string_view key);
    // Around a full-screen promotion: keep the volumes, silence the game, then bring them back.
    // Only the volumes in memory change; the stored settings stay as the player set them.
    void GsStoreAudio();
    void GsMuteAudio();
    void GsRestoreAudio();

    // Last answers, for the developer overlay and tests.
    bool IsTV() const { return m_IsTV; }
    bool IsAuthenticatedHolder() const { return m_IsAuthenticatedHolder; }
    const std::string& OrbelNewsID() const { return orbelnewsID; }
    float MusicHolder() const { return m_MusicHolder; }
    float SoundHolder() const { return m_SoundHolder; }

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<OrbelGamesideRelay>& t);

  private:
    void Send(std::string_view message);
    void Send(std::string_view message, std::string_view argument);
    void Log(std::string_view line) const;
    // Takes the pending callback out before calling it, so a callback that makes a new request of
    // the same kind keeps its own new callback pending.
    static void Answer(BoolCallback& pending, bool value);

    static inline engine::Ref<OrbelGamesideRelay> m_Instance;

    bool m_IsTV = false;
    bool m_IsAuthenticatedHolder = false;
    BoolCallback m_IsTVCallback;
    BoolCallback m_AuthenticateCallback;
    BoolCallback m_UnlockAchievmentCallback;
    BoolCallback m_SubmitScoreCallback;
    float m_MusicHolder = 0.0f;
    float m_SoundHolder = 0.0f;
    std::string orbelnewsID;
};

}  // namespace game
