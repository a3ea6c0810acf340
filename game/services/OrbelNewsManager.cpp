/*
 * Keeps the device's TV flag and a stored launch count, and brackets a full-screen promotion with
 * audio messages. OnSingletonCreate fills both values first, because the news initialisation and
 * the delayed promotion hook read them. Regaining focus runs the initialisation again. The
 * promotion hooks share m_ShouldRestoreVolume, which pairs a mute sent to the relay's object with
 * at most one later restore.
 */
#include "game/services/OrbelNewsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/PlayerPrefs.h"
#include "game/platform/PlatformServices.h"
#include "game/services/Gdpr.h"
#include "game/services/OrbelServicesideRelay.h"

namespace game {

void OrbelNewsManager::Describe(engine::TypeBuilder<OrbelNewsManager>& t) {
    t.Field("m_DebugMode", &OrbelNewsManager::m_DebugMode);
    t.Field("m_ShowCreatives", &OrbelNewsManager::m_ShowCreatives);
    t.Message("ShowCreative", &OrbelNewsManager::ShowCreative);
    t.Message("OnApplicationFocus", &OrbelNewsManager::OnApplicationFocus);
}

void OrbelNewsManager::OnSingletonCreate() {
    m_IsTV = platform::Platform().System().IsTV();
    m_ShouldRestoreVolume = false;
    Log(m_IsTV ? "OrbelNews~ Device is a TV." : "OrbelNews~ Device is not a TV.");
    // Counts this launch too: with no stored key the count is 1, and a stored 3 becomes 4, the
    // first value that passes the "> 3" test in ShowCreative.
    m_NumLaunches = PlayerPrefs().HasKey(kLaunchesKey) ? PlayerPrefs().GetInt(kLaunchesKey) + 1 : 1;
    PlayerPrefs().SetInt(kLaunchesKey, m_NumLaunches);
    // A phone may end the game on the title; the count must not depend on a later save point.
    FlushPlayerPrefs();
    InitializeNews();
    Invoke("ShowCreative", kCreativeDelaySeconds);
}

void OrbelNewsManager::OnApplicationFocus(bool hasFocus) {
    // A duplicate never set itself up (its TV flag is unknown) and is on its way out.
    if (hasFocus && IsValidSingleton()) InitializeNews();
}

void OrbelNewsManager::InitializeNews() const {
    if (!m_IsTV) Log("OrbelNews~ Initializing...");
}

void OrbelNewsManager::ShowCreative() {
    if (m_IsTV) return;
    Log(m_ShowCreatives && m_NumLaunches > 3 ? "OrbelNews~ ShowCreative..."
                                             : "OrbelNews~ ShowCreative disabled.");
}

void OrbelNewsManager::WillShowCreative(bool shouldMute) {
    if (m_DebugMode)
        engine::LogInfo("OrbelNews~ WillShowCreative, shouldMute: {}", shouldMute ? "True" : "False");
    if (!shouldMute) return;
    // The relay is looked up before the flag is set. With no relay nothing was muted, so the later
    // dismissal sends no restore.
    engine::Object* relay = OrbelServicesideRelay::FindRelay();
    if (!relay) return;
    if (!m_ShouldRestoreVolume) relay->SendMessage("GsStoreAudio", {}, engine::Receiver::Required);
    m_ShouldRestoreVolume = true;
    relay->SendMessage("GsMuteAudio", {}, engine::Receiver::Required);
}

void OrbelNewsManager::DidDismissCreative(bool) {
    if (!m_ShouldRestoreVolume) return;
    // Cleared before the send, so a second dismissal does nothing and the next mute stores the
    // volumes afresh.
    m_ShouldRestoreVolume = false;
    if (engine::Object* relay = OrbelServicesideRelay::FindRelay())
        relay->SendMessage("GsRestoreAudio", {}, engine::Receiver::Required);
}

bool OrbelNewsManager::IsTrackingAllowed() const {
    const bool allowed = Gdpr::IsTrackingAllowed();
    if (!allowed) Log("OrbelNews~ Tracking not allowed.");
    return allowed;
}

void OrbelNewsManager::Log(std::string_view line) const {
    if (m_DebugMode) engine::LogInfo("{}", line);
}

}  // namespace game
