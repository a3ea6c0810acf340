/*
 * Decides once, on the component's first frame, whether to ask the player for a rating, and stores
 * what came of it. The service side must want a prompt; then either the native iOS request is made
 * or, if the player has not settled the matter and the reminder date has passed, Open shows the
 * platform's prompt. HandleAnswer turns the reply into one of two saved states: reviewed, or a
 * later date. Both are flushed at once and read back on the next run.
 */
#include "game/services/ReviewGamePopup.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/PlayerPrefs.h"
#include "game/platform/PlatformServices.h"
#include "game/services/OrbelNewsManager.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/RelayText.h"

namespace game {

using platform::Platform;

namespace {

// Declining sets this flag too, so it really means that the question is settled, not that a review
// was written.
void MarkReviewed() {
    PlayerPrefs().SetInt(ReviewGamePopup::kHasReviewedKey, 1);
    FlushPlayerPrefs();
}

// Fractions of a day count: 1.5 days becomes 129600 seconds, or 36 hours, added to the current UTC
// time. The date is saved as text that NextPromptDate can parse back.
void RemindLater(float days) {
    const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<86400>>(days));
    PlayerPrefs().SetString(ReviewGamePopup::kNextPromptKey,
                            platform::FormatRoundTripTime(Platform().System().UtcNow() + delay));
    FlushPlayerPrefs();
}

void Debug(bool on, std::string_view line) {
    if (on) engine::LogInfo("{}", line);
}

}  // namespace

void ReviewGamePopup::Describe(engine::TypeBuilder<ReviewGamePopup>& t) {
    t.Field("DebugMode", &ReviewGamePopup::DebugMode);
    t.Field("DebugAlwaysShouldPrompt", &ReviewGamePopup::DebugAlwaysShouldPrompt);
    t.Field("DaysBetweenReminders", &ReviewGamePopup::DaysBetweenReminders);
}

bool ReviewGamePopup::HasReviewed() {
    return PlayerPrefs().GetInt(kHasReviewedKey, 0) != 0;
}

// A missing or unreadable date gives the earliest possible time, which any current time has
// passed, so the prompt counts as due.
platform::UtcTime ReviewGamePopup::NextPromptDate() {
    if (!PlayerPrefs().HasKey(kNextPromptKey)) return platform::UtcTime::min();
    return platform::ParseRoundTripTime(PlayerPrefs().GetString(kNextPromptKey))
        .value_or(platform::UtcTime::min());
}

void ReviewGamePopup::OnFirstFrame() {
    if (OrbelNewsManager::Instance(GetWorld())->IsTV()) {
        Log("[ReviewGamePopup] Skipping game review check because on TV platform");
        return;
    }
    OrbelServicesideRelay* relay = OrbelServicesideRelay::Current();
    // With no relay the answer is no. The debug switch replaces only this condition; the reviewed
    // flag and the date below still apply to the platform prompt.
    const bool shouldPrompt = DebugAlwaysShouldPrompt || (relay && relay->SvShouldAskToReview());
    const platform::UtcTime next = NextPromptDate();
    if (DebugMode) {
        engine::LogInfo(
            "[ReviewGamePopup] ShouldPrompt={}, HasReviewedGame={}, NextPromptDate={}",
            BoolText(shouldPrompt), BoolText(HasReviewed()),
            next == platform::UtcTime::min() ? std::string("none") : platform::FormatRoundTripTime(next));
    }
    if (!shouldPrompt) return;
    // This route comes before the reviewed and date tests, so the relay's answer alone decides it.
    // No answer comes back from the request, so the flag is written here and not in HandleAnswer.
    if (iOSReviewRequest::IsSupported()) {
        engine::LogInfo("[ReviewGamePopup] Showing native review popup");
        MarkReviewed();
        iOSReviewRequest::Request();
        return;
    }
    if (HasReviewed()) return;
    // A reminder set for 36 hours ahead holds the prompt back at hour 35 and lets it through from
    // hour 36 on.
    if (Platform().System().UtcNow() >= next) {
        engine::LogInfo("[ReviewGamePopup] Showing review popup");
        Open();
    }
}

void ReviewGamePopup::Open() {
    if (Platform().Rate().IsShowing()) return;  // one prompt at a time, whichever scene asked
    OrbelServicesideRelay* relay = OrbelServicesideRelay::Current();
    // With no relay or no translation the key itself is shown between asterisks, as in *Rate
    // Game*, so a gap is visible and the prompt still has text.
    auto text = [relay](const char* key) {
        std::optional<std::string> answer = relay ? relay->SvRelayGetLocalization(key) : std::nullopt;
        return answer ? *answer : fmt::format("*{}*", key);
    };
    platform::RatePromptTexts texts;
    texts.message = text("Rate Game");
    texts.rateButton = text("Rate It Now");
    texts.remindButton = text("Remind Me Later");
    texts.declineButton = text("No Thanks");
    Log("[ReviewGamePopup] Opening native rate prompt");
    // The answer may come after this scene has gone; it needs nothing of this component.
    const float days = DaysBetweenReminders;
    const bool debug = DebugMode;
    Platform().Rate().Show(texts,
                           [days, debug](platform::RateAnswer answer) { HandleAnswer(answer, days, debug); });
}

// Works from its arguments alone, because the component may be gone by now. Rate and Decline end
// the asking for good; Remind and Dismissed only move the date.
void ReviewGamePopup::HandleAnswer(platform::RateAnswer answer, float daysBetweenReminders, bool debugMode) {
    switch (answer) {
        case platform::RateAnswer::Rate:
            Debug(debugMode, "[ReviewGamePopup] Rating now");
            // Saved before the store page opens, since the player leaves the game there and may
            // not return to it.
            MarkReviewed();
            RateNow(debugMode);
            break;
        case platform::RateAnswer::Remind:
            Debug(debugMode, "[ReviewGamePopup] Remind user later");
            RemindLater(daysBetweenReminders);
            break;
        case platform::RateAnswer::Decline:
            Debug(debugMode, "[ReviewGamePopup] User declined");
            MarkReviewed();
            break;
        case platform::RateAnswer::Dismissed:
            Debug(debugMode,
                  "[ReviewGamePopup] User dismissed popup without response. Assuming remind user later.");
            RemindLater(daysBetweenReminders);
            break;
    }
}

void ReviewGamePopup::RateNow(bool debugMode) {
    Debug(debugMode, "[ReviewGamePopup] Opening Android Review URL");
    const std::string& store = Platform().Settings().storePageUrl;
    const std::string id = Platform().System().ApplicationId();
    if (store.empty() || id.empty()) {
        engine::LogInfo("[ReviewGamePopup] no store page or application id is set; nothing opened");
        return;
    }
    // The two texts are joined with nothing between them, so the setting must end exactly where
    // the id begins: one ending in "id=" with the id "a.b" gives "id=a.b".
    Platform().Pages().Open(store + id);
}

void ReviewGamePopup::Log(std::string_view line) const {
    Debug(DebugMode, line);
}

}  // namespace game
