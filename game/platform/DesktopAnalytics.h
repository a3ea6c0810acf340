#pragma once
// Analytics on the desktop: each event one JSON line in a local file, only once the service has
// been started (which the game does only while tracking is allowed). Memory only with an empty
// path: events are then only recorded.
//
//   {"time": "2026-12-25T22:30:05.0000000+00:00", "event": "Death on level1-1", "parameters": {}}
#include <fstream>
#include <functional>
#include <string>

#include "game/platform/AnalyticsService.h"
#include "game/platform/RoundTripTime.h"
#include "game/platform/ServiceRecord.h"

namespace game::platform {

class DesktopAnalytics : public AnalyticsService {
  public:
    DesktopAnalytics(std::string path, ServiceRecord& record, std::function<UtcTime()> clock);
    void Start(std::string_view applicationKey, bool verbose) override;
    bool IsStarted() const override { return started_; }
    void LogEvent(std::string_view eventId, const Parameters& parameters) override;

  private:
    std::string path_;
    ServiceRecord& record_;
    std::function<UtcTime()> clock_;
    std::ofstream file_;
    bool started_ = false;
};

}  // namespace game::platform
