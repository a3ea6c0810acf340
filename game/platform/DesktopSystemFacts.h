#pragma once
// The desktop's answers about the system: the settings say whether to play as a TV box and the
// application id; the language comes from SDL's preferred locales unless a setting names one.
#include "game/platform/RoundTripTime.h"
#include "game/platform/ServicesSettings.h"
#include "game/platform/SystemFacts.h"

namespace game::platform {

class DesktopSystemFacts : public SystemFacts {
  public:
    explicit DesktopSystemFacts(const ServicesSettings& settings) : settings_(settings) {}
    bool IsTV() const override { return settings_.isTV; }
    std::string Locale() const override;
    std::string ApplicationId() const override { return settings_.applicationId; }
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }

  private:
    const ServicesSettings& settings_;
};

}  // namespace game::platform
