#pragma once
// Opens a web or store page in the system's browser or store app. Only https addresses are
// opened; anything else is refused (false) and logged.
#include <string_view>

namespace game::platform {

class PageOpener {
  public:
    virtual ~PageOpener() = default;
    virtual bool Open(std::string_view url) = 0;
};

// True for an address the game may hand to the system: https, a host, and no spaces or control
// characters that could end the address early in whatever reads it next.
bool IsOpenablePage(std::string_view url);

}  // namespace game::platform
