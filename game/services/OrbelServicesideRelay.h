#pragma once
// The service side of the relay pair on the persistent services object. It receives the game
// side's requests as named messages ("SvRelay..."), carries them out with the social manager,
// the news manager and analytics, and answers with named messages to the game side on the same
// object. Every request it receives is noted in the platform's service record (the dump's
// "services" list).
//
// It also keeps the active input device record: the input relay is rebuilt with every scene, so
// the device the player last used is remembered here and handed to the game side, whose screens
// show the matching button prompts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/InputDeviceInfo.h"
#include "game/services/OrbelServicesideRequests.h"
#include "game/services/OrbelSingleton.h"

namespace game {

class OrbelServicesideRelay : public OrbelSingleton<OrbelServicesideRelay>, public OrbelServicesideRequests {
    ENGINE_COMPONENT(OrbelServicesideRelay, OrbelSingleton<OrbelServicesideRelay>)
  public:
    using LocalizationCallback = std::function<void(std::string_view)>;

    /// Log every call. Off in shipped content: the lines name devices and requests.
    bool m_DebugMode = false;
    /// Separator inside the score message; the game side writes the same one.
    std::string m_ParameterDelimiter = "|";

    // Records the device and tells the game side its class ("GsRelaySetControllerClass") and name
    // ("GsRelaySetControllerName"), both required receivers on this object. Messages are delivered
    // inside the call, so the game side holds the new values when this returns. Every call sends
    // both: deciding whether the device actually changed is the caller's business.
    void SvRelaySetControllerDevice(const InputDeviceInfo& device);

    // The device last reported; none until the first report. Never cleared afterwards, so each
    // new scene's input relay can start from it.
    const std::optional<InputDeviceInfo>& CurrentDevice() const { return m_CurrentDevice; }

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
    // A message that cannot be read is logged and reported nowhere.
    void SvRelaySubmitScore(std::string_view combined) override;
    void SvRelayReportEvent(std::string_view eventID) override;
    void SvSetShouldAskToReview(bool shouldAsk) override;
    void SvLocalizationCallback(std::string_view text) override;

    // ---- for other service components ----
    // Asks the game whether the review prompt may be offered (the answer arrives inside the call).
    bool SvShouldAskToReview();
    // Asks the game for a key's text; the answer arrives inside the call. A callback not answered
    // by then (no game side) is dropped, so it never fires for a later request.
    void SvRelayGetLocalization(std::string_view keyID, LocalizationCallback callback);
    // The key's text, or nullopt when no game side answered.
    std::optional<std::string> SvRelayGetLocalization(std::string_view keyID);
    // The relay's scene object: where the game side listens.
    engine::Object& GetRelay() { return GetObject(); }
    // The live relay's object, or nullptr.
    static engine::Object* FindRelay();

    static void Describe(engine::TypeBuilder<OrbelServicesideRelay>& t);

  protected:
    void OnSingletonCreate() override;

  private:
    void Log(std::string_view line) const;
    void Note(std::string_view message, std::string_view argument = {});
    void Answer(std::string_view message, bool value);
    char Delimiter() const { return m_ParameterDelimiter.empty() ? '|' : m_ParameterDelimiter.front(); }

    std::optional<InputDeviceInfo> m_CurrentDevice;
    bool shouldAskToReview = false;
    std::optional<std::string> localizedString;
    LocalizationCallback LocalizationCallbackHolder;
};

}  // namespace game
