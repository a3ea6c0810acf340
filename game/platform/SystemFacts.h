#pragma once
// What the game asks of the operating system itself.
#include <chrono>
#include <string>

#include "game/platform/RoundTripTime.h"

namespace game::platform {

class SystemFacts {
  public:
    virtual ~SystemFacts() = default;
    // The device is a television (Android's TV UI mode).
    virtual bool IsTV() const = 0;
    // The system language as a BCP 47-like tag with '-' ("de", "pt-BR", "zh-Hant-TW"); "en" when unknown.
    virtual std::string Locale() const = 0;
    // The application's store identifier ("com.example.game").
    virtual std::string ApplicationId() const = 0;
    virtual UtcTime UtcNow() const = 0;
};

}  // namespace game::platform
