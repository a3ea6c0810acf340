#pragma once
// The consent module: whether the data-protection rules (GDPR) apply to the player, asked once per
// installation of the maker's web service ("/isgdpr" on the consent host), and the player's
// tracking consent. Both live in global preference keys; their presence means the question has
// been settled.
//
// Until an answer is cached the rules count as applying, so nothing is tracked before the game
// knows it may. Without network, with an error status, a time-out or an answer that is not
// {"isgdpr": true|false}, the rules are taken to apply and that is cached too.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

class Gdpr {
  public:
    static constexpr const char* kApplicableKey = "Gdpr.IsGdprApplicable";
    static constexpr const char* kConsentKey = "Gdpr.IsGdprConsentGiven";
    static constexpr const char* kPath = "/isgdpr";
    static constexpr float kTimeoutSeconds = 2.0f;
    /// An answer is a few bytes; anything much longer is not one.
    static constexpr size_t kMaxBodyBytes = 4096;
    /// How much of an answer goes into the log.
    static constexpr size_t kMaxLoggedBytes = 1024;

    static inline bool DebugMode = true;

    // Starts the module once at application start: the cached answer, or the web check.
    static void Initialize(engine::World& world);
    static bool IsInitialized() { return initialized_; }
    // The cached answer; asked before one exists, an error, and true (the rules count as applying).
    static bool IsGdprApplicable();
    // The stored consent, else whether the rules do not apply.
    static bool IsTrackingAllowed();
    // Stores the consent and flushes the store.
    static void IsTrackingAllowed(bool allowed);
    static bool DidPromptForGdprConsent();
    static bool IsConsentPromptRequired();
    // The boot's default on a first start: allowed exactly when the rules do not apply. A stored
    // consent is left as it is.
    static void RecordDefaultConsent();

    // Called by the web check when its answer arrives; public for the runner.
    static void CompleteWebCheck(bool ok, std::string_view bodyOrError);

  private:
    static bool HasCachedAnswer();
    static inline bool initialized_ = false;
};

// The body as it may go into a log line: at most `maxBytes`, control and non-ASCII bytes escaped.
std::string EscapeForLog(std::string_view text, size_t maxBytes);

}  // namespace game
