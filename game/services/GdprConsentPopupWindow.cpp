/*
 * Asks the player for tracking consent and hands the result to a callback. ShowIfRequired puts a
 * GdprPopupCoroutineRunner into the persistent scene, which polls Gdpr on its updates until it is
 * initialized, then either calls Show or answers at once with the current consent. Show builds the
 * popup from its prefab, fills its labels and hooks the callback to OnClose. The allow and don't
 * allow buttons both end in Close, which stores the choice in Gdpr before the listeners read it
 * back.
 */
#include "game/services/GdprConsentPopupWindow.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/platform/PlatformServices.h"
#include "game/services/Gdpr.h"
#include "game/services/ScreenBuilder.h"

namespace game {

void GdprConsentPopupWindow::Describe(engine::TypeBuilder<GdprConsentPopupWindow>& t) {
    using P = GdprConsentPopupWindow;
    t.Field("Localization", &P::Localization);
    t.Field("TitleLabel", &P::TitleLabel);
    t.Field("MessageLabel", &P::MessageLabel);
    t.Field("AgeLabel", &P::AgeLabel);
    t.Field("PrivacyButtonLabel", &P::PrivacyButtonLabel);
    t.Field("YesButtonLabel", &P::YesButtonLabel);
    t.Field("NoButtonLabel", &P::NoButtonLabel);
    t.Field("PrivacyButton", &P::PrivacyButton);
    t.Field("YesButton", &P::YesButton);
    t.Field("NoButton", &P::NoButton);
}

void GdprConsentPopupWindow::OnCreate() {
    // The click listeners hold a handle instead of a bare this and check it at each click, so a
    // button that fires after the popup is destroyed does nothing.
    engine::Ref<GdprConsentPopupWindow> self = this;
    auto wire = [&](engine::Button* button, void (GdprConsentPopupWindow::*handler)()) {
        if (!button) return;
        button->AddClickListener([self, handler] {
            if (GdprConsentPopupWindow* popup = self.Get(); popup && !popup->IsDestroyed())
                (popup->*handler)();
        });
    };
    wire(PrivacyButton.Get(), &GdprConsentPopupWindow::OnPrivacy);
    wire(YesButton.Get(), &GdprConsentPopupWindow::OnAllow);
    wire(NoButton.Get(), &GdprConsentPopupWindow::OnDontAllow);
}

void GdprConsentPopupWindow::OnEnable() {
    // Its buttons need an event system; a scene without one gets this popup's own.
    if (GetWorld().FindFirst<engine::EventSystem>()) return;
    auto* events = GetObject().AddComponent<engine::EventSystem>();
    // Selection starts on the allow button, or nowhere if the template has none.
    events->firstSelected = YesButton ? &YesButton->GetObject() : nullptr;
}

void GdprConsentPopupWindow::SetLanguage(std::string_view languageCode) {
    LocalizationSettings* l = Localization.Get();
    if (!l) return;
    // The table must be switched first, since SetLabel copies text out of it right away.
    l->SetLanguage(languageCode);
    l->SetLabel(TitleLabel.Get(), "gdpr_title");
    l->SetLabel(MessageLabel.Get(), "gdpr_message");
    l->SetLabel(AgeLabel.Get(), "gdpr_age_consent_message");
    l->SetLabel(PrivacyButtonLabel.Get(), "gdpr_privacy_button");
    l->SetLabel(YesButtonLabel.Get(), "gdpr_allow_button");
    l->SetLabel(NoButtonLabel.Get(), "gdpr_dontallow_button");
}

// Leaves the popup open: the question still waits for an answer.
void GdprConsentPopupWindow::OnPrivacy() {
    const std::string& url = platform::Platform().Settings().privacyPolicyUrl;
    if (url.empty()) {
        engine::LogInfo("[GDPR] no privacy policy page is set");
        return;
    }
    platform::Platform().Pages().Open(url);
}

void GdprConsentPopupWindow::OnAllow() {
    Close(true);
}

void GdprConsentPopupWindow::OnDontAllow() {
    Close(false);
}

void GdprConsentPopupWindow::Close(bool allowed) {
    if (closed_) return;  // a second press in the same frame
    closed_ = true;
    // Stored before the listeners run, because the one added by Show reads the consent back from
    // Gdpr.
    Gdpr::IsTrackingAllowed(allowed);
    screens::NoteScreenClosed(GetWorld());
    GetWorld().Destroy(&GetObject());
    // Runs a copy, so a listener may change OnClose without upsetting the loop.
    auto listeners = OnClose;
    for (auto& listener : listeners)
        if (listener) listener();
}

GdprConsentPopupWindow* GdprConsentPopupWindow::Show(engine::World& world, std::string_view languageCode,
                                                     Callback callback) {
    engine::ContentLibrary* content = engine::ContentLibrary::Of(world);
    engine::Object* object = content ? content->InstantiatePrefab(world, kTemplate) : nullptr;
    // Null is passed down these three lines, so a missing library, prefab or component ends in the
    // one failure branch below.
    GdprConsentPopupWindow* popup = object ? object->GetComponent<GdprConsentPopupWindow>() : nullptr;
    if (!popup) {
        engine::LogError("[GdprLocalization] GdprConsentPopupWindow prefab not found. Popup won't show.");
        // An instance without the component can't be shown as a popup and would otherwise stay in
        // the world.
        if (object) world.Destroy(object);
        return nullptr;
    }
    world.MakePersistent(object);
    popup->SetLanguage(languageCode);
    popup->OnClose.push_back([callback = std::move(callback)] {
        if (callback) callback(Gdpr::IsTrackingAllowed());
    });
    return popup;
}

void GdprConsentPopupWindow::ShowIfRequired(engine::World& world, Callback callback) {
    engine::Object* runner =
        world.CreateObjectInScene(GdprPopupCoroutineRunner::kObjectName, world.PersistentScene());
    runner->AddComponent<GdprPopupCoroutineRunner>()->callback = std::move(callback);
}

void GdprPopupCoroutineRunner::OnUpdate() {
    if (!Gdpr::IsInitialized()) return;
    // Taken out before the runner is destroyed, so the callback lives on in a local and a further
    // update could not call it again.
    GdprConsentPopupWindow::Callback done = std::move(callback);
    callback = nullptr;
    engine::World& world = GetWorld();
    world.Destroy(&GetObject());
    if (Gdpr::IsConsentPromptRequired()) {
        GdprConsentPopupWindow::Show(world, {}, std::move(done));
    } else if (done) {
        done(Gdpr::IsTrackingAllowed());
    }
}

}  // namespace game
