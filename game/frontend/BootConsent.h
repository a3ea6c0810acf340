#pragma once
// What the boot needs of the consent module: whether it has settled, whether the player has
// answered, whether the data-protection rules ask for a prompt, and a way to record the default.
// The consent module installs itself here at start-up (SetBootConsent); until one is installed,
// a stand-in over the same preference keys answers at once, treating an unknown applicability as
// applicable, as the module does when the maker's service cannot be reached.
namespace game {

class BootConsent {
  public:
    virtual ~BootConsent() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool DidPromptForGdprConsent() const = 0;
    virtual bool IsConsentPromptRequired() const = 0;
    virtual void SetTrackingAllowed(bool allowed) = 0;
};

BootConsent& Consent();
// nullptr goes back to the stand-in.
void SetBootConsent(BootConsent* consent);

}  // namespace game
