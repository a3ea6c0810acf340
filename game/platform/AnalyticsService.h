#pragma once
// The analytics service: started once with the application key, then named events with optional
// parameters. Events logged before Start are dropped by the service.
#include <map>
#include <string>
#include <string_view>

namespace game::platform {

class AnalyticsService {
  public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsService() = default;
    virtual void Start(std::string_view applicationKey, bool verbose) = 0;
    virtual bool IsStarted() const = 0;
    virtual void LogEvent(std::string_view eventId, const Parameters& parameters) = 0;
};

}  // namespace game::platform
