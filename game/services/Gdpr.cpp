/*
 * Settles whether the rules apply, then answers consent questions from two stored preferences.
 * Initialize takes the cached value, settles at once when no host is set, or starts a runner whose
 * result comes in through CompleteWebCheck. Each of these paths sets `initialized_` only once the
 * applicable key is in the store. The consent key, once written, overrides what the applicable key
 * would imply.
 */
#include "game/services/Gdpr.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PlayerPrefs.h"
#include "game/platform/PlatformServices.h"
#include "game/services/GdprCoroutineRunner.h"
#include "game/services/RelayText.h"

namespace game {

namespace {

void Debug(std::string_view line) {
    if (Gdpr::DebugMode) engine::LogInfo("{}", line);
}

void StoreApplicable(bool applicable) {
    PlayerPrefs().SetInt(Gdpr::kApplicableKey, applicable ? 1 : 0);
    FlushPlayerPrefs();
}

}  // namespace

// The limit counts input bytes, before escaping: a byte such as 0x1b grows to the four characters
// `\x1b`, so the result can be longer than `maxBytes`.
std::string EscapeForLog(std::string_view text, size_t maxBytes) {
    std::string out;
    const size_t n = std::min(text.size(), maxBytes);
    out.reserve(n + 16);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > maxBytes) out += fmt::format("... ({} bytes in all)", text.size());
    return out;
}

bool Gdpr::HasCachedAnswer() {
    return PlayerPrefs().HasKey(kApplicableKey);
}

void Gdpr::Initialize(engine::World& world) {
    initialized_ = false;
    if (engine::Object* old = world.FindIncludingInactive(GdprCoroutineRunner::kObjectName))
        world.Destroy(old);
    if (HasCachedAnswer()) {
        Debug(fmt::format("[GDPR] Cached IsApplicable value = {}", PlayerPrefs().GetInt(kApplicableKey)));
        initialized_ = true;
        Debug("[GDPR] Initialization complete");
        return;
    }
    Debug("[GDPR] Updating IsApplicable using isgdpr webservice...");
    // A copy, because trailing slashes are cut off below; kPath starts with one of its own, so
    // `host/` must become `host` before the two are joined.
    std::string host = platform::Platform().Settings().consentHost;
    if (host.empty()) {
        // No service to ask (a desktop build, CI): settled at once as offline, without leaving the
        // machine. A setting, not a failure of the network, so not an error.
        engine::LogInfo("[GDPR] no consent host is set; the rules are taken to apply");
        StoreApplicable(true);
        initialized_ = true;
        Debug("[GDPR] Initialization completed with failure");
        return;
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    engine::Object* runner =
        world.CreateObjectInScene(GdprCoroutineRunner::kObjectName, world.PersistentScene());
    runner->AddComponent<GdprCoroutineRunner>()->StartCheck(host + kPath);
}

void Gdpr::CompleteWebCheck(bool ok, std::string_view bodyOrError) {
    std::string failure;
    if (ok) {
        Debug(fmt::format("[GDPR] isgdpr responded [...]\r\n{}", EscapeForLog(bodyOrError, kMaxLoggedBytes)));
        // With exceptions off, malformed text gives a discarded value that is no object, and so
        // ends in the failure path below.
        const nlohmann::json answer = nlohmann::json::parse(bodyOrError, nullptr, false);
        const auto member = answer.is_object() ? answer.find("isgdpr") : answer.end();
        // The type is tested before `get<bool>`, which throws on a mismatch; `{"isgdpr": 1}` thus
        // counts as a failure.
        if (answer.is_object() && member != answer.end() && member->is_boolean()) {
            const bool applicable = member->get<bool>();
            StoreApplicable(applicable);
            initialized_ = true;
            Debug(fmt::format("[GDPR] Initialization complete. IsApplicable = {}", BoolText(applicable)));
            return;
        }
        failure = "the answer holds no boolean isgdpr";
    } else {
        failure = EscapeForLog(bodyOrError, kMaxLoggedBytes);
    }
    engine::LogError("[GDPR] isgdpr failed: {}", failure);
    StoreApplicable(true);
    initialized_ = true;
    Debug("[GDPR] Initialization completed with failure");
}

bool Gdpr::IsGdprApplicable() {
    if (!HasCachedAnswer()) {
        engine::LogError("[GDPR] Cannot check consent until after initalization is complete");
        return true;
    }
    return PlayerPrefs().GetInt(kApplicableKey) != 0;
}

// Stored consent wins: with applicable 1 and consent 1 this is true. With no consent stored,
// applicable 1 gives false and 0 gives true.
bool Gdpr::IsTrackingAllowed() {
    if (PlayerPrefs().HasKey(kConsentKey)) return PlayerPrefs().GetInt(kConsentKey) != 0;
    // Quietly: analytics asks this before the answer is in, and the answer is then "no".
    if (!HasCachedAnswer()) return false;
    return PlayerPrefs().GetInt(kApplicableKey) == 0;
}

void Gdpr::IsTrackingAllowed(bool allowed) {
    PlayerPrefs().SetInt(kConsentKey, allowed ? 1 : 0);
    FlushPlayerPrefs();
}

bool Gdpr::DidPromptForGdprConsent() {
    return PlayerPrefs().HasKey(kConsentKey);
}

bool Gdpr::IsConsentPromptRequired() {
    // IsInitialized comes first so that IsGdprApplicable is not asked too early, which would log
    // an error.
    return IsInitialized() && IsGdprApplicable() && !DidPromptForGdprConsent();
}

void Gdpr::RecordDefaultConsent() {
    // Before the answer is known there is no default to record.
    if (DidPromptForGdprConsent() || !IsInitialized()) return;
    // Here the prompt test comes down to IsGdprApplicable: applicable 1 stores consent 0,
    // applicable 0 stores consent 1. Either way the consent key now exists and
    // IsConsentPromptRequired turns false, so code that needs its answer has to ask before this
    // call.
    IsTrackingAllowed(!IsConsentPromptRequired());
}

}  // namespace game
