#pragma once
// The rate-us popup on the desktop: a modal of the game's own interface, drawn by a presenter the
// game installs. One prompt at a time; the first answer wins and later ones are ignored.
#include <functional>

#include "game/platform/RatePrompt.h"
#include "game/platform/ServiceRecord.h"

namespace game::platform {

class DesktopRatePrompt : public RatePrompt {
  public:
    /// The presenter shows the modal and calls `answer` with the player's choice (once).
    using Presenter = std::function<void(const RatePromptTexts&, std::function<void(RateAnswer)> answer)>;

    explicit DesktopRatePrompt(ServiceRecord& record) : record_(record) {}
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    bool Show(const RatePromptTexts& texts, Callback callback) override;
    bool IsShowing() const override { return showing_; }

  private:
    ServiceRecord& record_;
    Presenter presenter_;
    bool showing_ = false;
    uint64_t generation_ = 0;
};

}  // namespace game::platform
