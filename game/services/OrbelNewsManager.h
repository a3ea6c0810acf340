#pragma once
// The maker's news feature: knows whether the device is a TV box, counts the launches,
// initialises the news service at start-up and again whenever the player returns to the game (not
// on a TV; this build has no news service to reach, so that is its debug line), and offers the
// hooks around a full-screen promotion (none is shown: the hooks only log, and mute and restore
// the game's audio when told to).
#include <string>

#include "game/services/OrbelSingleton.h"

namespace game {

class OrbelNewsManager : public OrbelSingleton<OrbelNewsManager> {
    ENGINE_COMPONENT(OrbelNewsManager, OrbelSingleton<OrbelNewsManager>)
  public:
    static constexpr const char* kLaunchesKey = "OrbelNewsLaunches";
    /// Seconds after start-up before the promotion hook runs.
    static constexpr float kCreativeDelaySeconds = 5.0f;

    bool m_DebugMode = false;
    /// Full-screen promotions are enabled (from the fourth launch on).
    bool m_ShowCreatives = false;

    bool IsTV() const { return m_IsTV; }
    void ShowCreative();
    // Around a promotion: keep and silence the game's volumes, then give them back. A second mute
    // before the restore keeps the volumes stored by the first, not the silence.
    void WillShowCreative(bool shouldMute);
    void DidDismissCreative(bool unused = false);
    // The device's news identifier; this build has none.
    std::string GetSupportID() const { return {}; }
    bool IsTrackingAllowed() const;
    int NumLaunches() const { return m_NumLaunches; }
    // The player came back to the game (true) or left it: the news service starts again on each
    // return, as at start-up.
    void OnApplicationFocus(bool hasFocus);

    static void Describe(engine::TypeBuilder<OrbelNewsManager>& t);

  protected:
    void OnSingletonCreate() override;

  private:
    void Log(std::string_view line) const;
    void InitializeNews() const;

    bool m_IsTV = false;
    bool m_ShouldRestoreVolume = false;
    int m_NumLaunches = 0;
};

}  // namespace game
