/*
 * Passes named events to the platform's analytics service while Gdpr allows tracking. Events go
 * through EnsureStarted, which asks for the consent again each time and starts the service if it
 * is not running, so no separate start call is needed before an event. Events submitted while
 * tracking is not allowed are dropped, not kept for later.
 */
#include "game/services/OrbelAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/platform/PlatformServices.h"
#include "game/services/Gdpr.h"

namespace game {

using platform::Platform;

void OrbelAnalytics::Describe(engine::TypeBuilder<OrbelAnalytics>& t) {
    t.Field("m_DebugMode", &OrbelAnalytics::m_DebugMode);
    t.Field("m_iOSIdentifier", &OrbelAnalytics::m_iOSIdentifier);
    t.Field("m_GoogleIdentifier", &OrbelAnalytics::m_GoogleIdentifier);
}

bool OrbelAnalytics::IsTrackingAllowed() const {
    const bool allowed = Gdpr::IsTrackingAllowed();
    if (!allowed && m_DebugMode) engine::LogInfo("OrbelAnalytics~ Tracking not allowed.");
    return allowed;
}

void OrbelAnalytics::OnFirstFrame() {
    if (!IsValidSingleton()) return;
    if (m_DebugMode) engine::LogInfo("OrbelAnalytics~ Initializing...");
    EnsureStarted();
}

bool OrbelAnalytics::EnsureStarted() {
    // Checked even when the service is already running, so consent withdrawn during play stops
    // further events.
    if (!IsTrackingAllowed()) return false;
    auto& analytics = Platform().Analytics();
    if (!analytics.IsStarted()) {
        // An identifier set on the component wins over the analyticsKey setting.
        const std::string& key =
            m_GoogleIdentifier.empty() ? Platform().Settings().analyticsKey : m_GoogleIdentifier;
        analytics.Start(key, m_DebugMode);
    }
    return true;
}

void OrbelAnalytics::SubmitOrbelEvent(std::string_view eventIdentifier) {
    SubmitOrbelEventWithParameters(eventIdentifier, {});
}

void OrbelAnalytics::SubmitOrbelEventWithParameters(std::string_view eventIdentifier,
                                                    const std::map<std::string, std::string>& parameters) {
    if (!EnsureStarted()) return;
    Platform().Analytics().LogEvent(eventIdentifier, parameters);
    if (m_DebugMode) engine::LogInfo("OrbelAnalytics~ Logging event, eventIdentifier: {}", eventIdentifier);
}

}  // namespace game
