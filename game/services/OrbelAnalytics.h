#pragma once
// The game's analytics front end: named events go to the analytics service only while tracking is
// allowed (the consent module). The service is started by the first look that finds tracking
// allowed, at the first frame or at a later event, so a consent given during play counts.
#include <map>
#include <string>

#include "game/services/OrbelSingleton.h"

namespace game {

class OrbelAnalytics : public OrbelSingleton<OrbelAnalytics> {
    ENGINE_COMPONENT(OrbelAnalytics, OrbelSingleton<OrbelAnalytics>)
  public:
    bool m_DebugMode = false;
    /// The analytics service's application keys; empty takes the "analyticsKey" setting.
    std::string m_iOSIdentifier;
    std::string m_GoogleIdentifier;

    bool IsTrackingAllowed() const;
    void SubmitOrbelEvent(std::string_view eventIdentifier);
    void SubmitOrbelEventWithParameters(std::string_view eventIdentifier,
                                        const std::map<std::string, std::string>& parameters);

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<OrbelAnalytics>& t);

  private:
    // Starts the service if tracking is allowed and it has not started; whether it runs now.
    bool EnsureStarted();
};

}  // namespace game
