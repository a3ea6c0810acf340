#pragma once
// Everything the game reaches of the phone platform, in one bundle. The application installs the
// desktop bundle at start-up (SetPlatform); without one, a bundle of recording fakes answers as a
// signed-out device without network would, so tests and tools run without set-up.
//
//   Platform().Games().UnlockAchievement(id, [](bool ok) { ... });
//   Platform().Record().Add("SvRelayShowAchievements");
#include "game/platform/AnalyticsService.h"
#include "game/platform/GamesServices.h"
#include "game/platform/HttpService.h"
#include "game/platform/NativeAlerts.h"
#include "game/platform/PageOpener.h"
#include "game/platform/RatePrompt.h"
#include "game/platform/ServiceRecord.h"
#include "game/platform/ServicesSettings.h"
#include "game/platform/SystemFacts.h"

namespace game::platform {

class PlatformServices {
  public:
    virtual ~PlatformServices() = default;
    virtual HttpService& Http() = 0;
    virtual GamesServices& Games() = 0;
    virtual AnalyticsService& Analytics() = 0;
    virtual RatePrompt& Rate() = 0;
    virtual NativeAlerts& Alerts() = 0;
    virtual PageOpener& Pages() = 0;
    virtual SystemFacts& System() = 0;
    virtual ServiceRecord& Record() = 0;
    virtual const ServicesSettings& Settings() const = 0;
    // Once per frame, at its start: network transfers move on, queued answers are delivered.
    virtual void Update() = 0;
};

PlatformServices& Platform();
// nullptr goes back to the recording fakes.
void SetPlatform(PlatformServices* platform);

}  // namespace game::platform
