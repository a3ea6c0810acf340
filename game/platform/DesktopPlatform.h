#pragma once
// The platform services of a desktop build, each one working and visible: a local games profile
// beside the preferences, analytics as JSON lines beside them, pages opened in the browser, the
// rate prompt and the games screens drawn by the game's own interface.
#include <memory>
#include <string>

#include "game/platform/DesktopAlerts.h"
#include "game/platform/DesktopAnalytics.h"
#include "game/platform/DesktopGamesServices.h"
#include "game/platform/DesktopHttp.h"
#include "game/platform/DesktopPageOpener.h"
#include "game/platform/DesktopRatePrompt.h"
#include "game/platform/DesktopSystemFacts.h"
#include "game/platform/MainThreadQueue.h"
#include "game/platform/PlatformServices.h"

namespace game::platform {

struct DesktopPlatformOptions {
    ServicesSettings settings;
    /// The folder the local files go in (games profile, analytics); empty keeps them in memory.
    std::string dataFolder;
    bool headless = false;
    /// How long one update may wait for a pending HTTP answer (headless: the frame time).
    float frameWaitSeconds = 0.0f;
};

class DesktopPlatform : public PlatformServices {
  public:
    explicit DesktopPlatform(DesktopPlatformOptions options);

    HttpService& Http() override { return http_; }
    GamesServices& Games() override { return games_; }
    AnalyticsService& Analytics() override { return analytics_; }
    RatePrompt& Rate() override { return rate_; }
    NativeAlerts& Alerts() override { return alerts_; }
    PageOpener& Pages() override { return pages_; }
    SystemFacts& System() override { return system_; }
    ServiceRecord& Record() override { return record_; }
    const ServicesSettings& Settings() const override { return options_.settings; }
    void Update() override;

    DesktopGamesServices& DesktopGames() { return games_; }
    DesktopRatePrompt& DesktopRate() { return rate_; }

    // The files beside the preferences file `prefsPath`; empty for memory-only preferences.
    static std::string DataFolderFor(const std::string& prefsPath);

  private:
    DesktopPlatformOptions options_;
    MainThreadQueue queue_;
    ServiceRecord record_;
    DesktopHttp http_;
    DesktopGamesServices games_;
    DesktopAnalytics analytics_;
    DesktopRatePrompt rate_;
    DesktopAlerts alerts_;
    DesktopPageOpener pages_;
    DesktopSystemFacts system_;
};

}  // namespace game::platform
