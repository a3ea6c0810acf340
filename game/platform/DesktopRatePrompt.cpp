#include "game/platform/DesktopRatePrompt.h"

#include "engine/core/Log.h"

namespace game::platform {

bool DesktopRatePrompt::Show(const RatePromptTexts& texts, Callback callback) {
    if (showing_) return false;
    record_.Add("RatePrompt", texts.message);
    if (!presenter_) {
        // Nothing can draw it: as if the player closed it at once.
        engine::LogWarning("[Platform] no rate prompt screen; counting it as dismissed");
        if (callback) callback(RateAnswer::Dismissed);
        return true;
    }
    showing_ = true;
    const uint64_t generation = ++generation_;
    presenter_(texts, [this, generation, callback = std::move(callback)](RateAnswer answer) {
        if (!showing_ || generation != generation_) return;  // an answer after the first
        showing_ = false;
        record_.Add("RateAnswer", RateAnswerName(answer));
        if (callback) callback(answer);
    });
    return true;
}

}  // namespace game::platform
