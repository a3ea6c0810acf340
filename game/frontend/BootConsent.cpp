/*
 * Answers the boot's consent questions from two stored preferences until another implementation is
 * installed, and from that one afterwards, with Consent() picking between them on each call.
 */
#include "game/frontend/BootConsent.h"

#include "game/core/PlayerPrefs.h"

namespace game {

namespace {

constexpr const char* kConsentKey = "Gdpr.IsGdprConsentGiven";
constexpr const char* kApplicableKey = "Gdpr.IsGdprApplicable";

class StoredConsent final : public BootConsent {
  public:
    bool IsInitialized() const override { return true; }
    // Tests that the key exists, not its value, so a stored refusal (0) counts as an answer too
    // and ends the prompting.
    bool DidPromptForGdprConsent() const override { return PlayerPrefs().HasKey(kConsentKey); }
    bool IsConsentPromptRequired() const override {
        return PlayerPrefs().GetInt(kApplicableKey, 1) != 0 && !DidPromptForGdprConsent();
    }
    void SetTrackingAllowed(bool allowed) override {
        PlayerPrefs().SetInt(kConsentKey, allowed ? 1 : 0);
        FlushPlayerPrefs();
    }
};

StoredConsent standIn;
BootConsent* installed = nullptr;

}  // namespace

BootConsent& Consent() {
    return installed ? *installed : standIn;
}
void SetBootConsent(BootConsent* consent) {
    installed = consent;
}

}  // namespace game
