#pragma once
// The consent popup: a title, the question, the age line and three buttons (the privacy policy,
// allow, don't allow), in the player's language from its own translation table. Allow and don't
// allow store the consent, close the popup and raise OnClose.
//
//   GdprConsentPopupWindow::ShowIfRequired(world, [](bool trackingAllowed) { ... });
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/LocalizationSettings.h"

namespace game {

class GdprConsentPopupWindow : public engine::Component {
    ENGINE_COMPONENT(GdprConsentPopupWindow, engine::Component)
  public:
    using Callback = std::function<void(bool)>;
    static constexpr const char* kTemplate = "GdprConsentPopupWindow";

    engine::Ref<LocalizationSettings> Localization;
    engine::Ref<engine::Text> TitleLabel;
    engine::Ref<engine::Text> MessageLabel;
    engine::Ref<engine::Text> AgeLabel;
    engine::Ref<engine::Text> PrivacyButtonLabel;
    engine::Ref<engine::Text> YesButtonLabel;
    engine::Ref<engine::Text> NoButtonLabel;
    engine::Ref<engine::Button> PrivacyButton;
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;

    /// Raised once, when the popup closes.
    std::vector<std::function<void()>> OnClose;

    // Shows the popup once the consent module is initialized and a prompt is required; otherwise
    // calls back with the current consent.
    static void ShowIfRequired(engine::World& world, Callback callback);
    // Shows the popup in that language (empty: the system's). The callback gets the consent when
    // it closes. Without the template, logged and nothing shown (the callback is not called).
    static GdprConsentPopupWindow* Show(engine::World& world, std::string_view languageCode,
                                        Callback callback);

    void SetLanguage(std::string_view languageCode);
    void OnPrivacy();
    void OnAllow();
    void OnDontAllow();

    void OnCreate() override;
    void OnEnable() override;
    static void Describe(engine::TypeBuilder<GdprConsentPopupWindow>& t);

  private:
    void Close(bool allowed);
    bool closed_ = false;
};

// Waits on its own object for the consent module, then shows the popup if needed (ShowIfRequired).
class GdprPopupCoroutineRunner : public engine::Component {
    ENGINE_COMPONENT(GdprPopupCoroutineRunner, engine::Component)
  public:
    static constexpr const char* kObjectName = "GdprPopupCoroutineRunner";
    GdprConsentPopupWindow::Callback callback;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<GdprPopupCoroutineRunner>&) {}
};

}  // namespace game
