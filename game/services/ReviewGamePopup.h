#pragma once
// Asks the player now and then to rate the game, once the current save slot has beaten the first
// boss: on a scene's first frame, unless on a TV, already rated or declined, or reminded less than
// DaysBetweenReminders ago. The bookkeeping lives in two global keys, flushed when written; the
// next date is stored as round-trip text in UTC, read without the locale.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/platform/RatePrompt.h"
#include "game/platform/RoundTripTime.h"

namespace game {

class ReviewGamePopup : public engine::Component {
    ENGINE_COMPONENT(ReviewGamePopup, engine::Component)
  public:
    static constexpr const char* kHasReviewedKey = "Orbel.HasReviewed";
    static constexpr const char* kNextPromptKey = "Orbel.NextReviewPrompt";

    bool DebugMode = true;
    /// Test setting: prompt whatever the game says.
    bool DebugAlwaysShouldPrompt = false;
    /// Days a "remind me later" (or a dismissal) puts the next prompt off.
    float DaysBetweenReminders = 4.0f;

    // Shows the rating popup (its texts from the game's text table).
    void Open();
    // Opens the game's page in the store.
    static void RateNow(bool debugMode = true);

    static bool HasReviewed();
    // The stored date; the earliest date when it is missing or unreadable.
    static platform::UtcTime NextPromptDate();
    // What an answer does, whoever asked.
    static void HandleAnswer(platform::RateAnswer answer, float daysBetweenReminders, bool debugMode);

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ReviewGamePopup>& t);

  private:
    void Log(std::string_view line) const;
};

// The platform's in-app review request of Apple devices: unsupported here, and inert.
struct iOSReviewRequest {
    static bool IsSupported() { return false; }
    static void Request() {}
};

}  // namespace game
