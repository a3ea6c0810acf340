#pragma once
// The desktop has no native alert dialogs: Supported() is false, and a request is logged and
// recorded, never answered.
#include "game/platform/NativeAlerts.h"
#include "game/platform/ServiceRecord.h"

namespace game::platform {

class DesktopAlerts : public NativeAlerts {
  public:
    explicit DesktopAlerts(ServiceRecord& record) : record_(record) {}
    bool Supported() const override { return false; }
    void Show(std::string_view title, std::string_view message, std::string_view,
              std::function<void()>) override {
        Note(title, message);
    }
    void Show(std::string_view title, std::string_view message, std::string_view, std::string_view,
              std::function<void(std::optional<bool>)>) override {
        Note(title, message);
    }

  private:
    void Note(std::string_view title, std::string_view message);
    ServiceRecord& record_;
};

}  // namespace game::platform
