#pragma once
// Opens pages through SDL's URL opener (the desktop's default browser), never through a shell,
// and only https addresses. Headless runs record the page and open nothing: tests and CI must
// never start a browser.
#include "game/platform/PageOpener.h"
#include "game/platform/ServiceRecord.h"

namespace game::platform {

class DesktopPageOpener : public PageOpener {
  public:
    DesktopPageOpener(bool headless, ServiceRecord& record) : headless_(headless), record_(record) {}
    bool Open(std::string_view url) override;

  private:
    bool headless_;
    ServiceRecord& record_;
};

}  // namespace game::platform
