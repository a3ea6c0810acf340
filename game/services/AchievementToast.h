#pragma once
// A short note at the top of the screen when an achievement is unlocked for the first time; it
// goes by itself after a few seconds of real time (menus and pauses included).
#include <string>

#include "engine/core/Component.h"

namespace game {

class AchievementToast : public engine::Component {
    ENGINE_COMPONENT(AchievementToast, engine::Component)
  public:
    static constexpr const char* kObjectName = "AchievementToast";
    /// Seconds on screen.
    static constexpr double kSeconds = 3.0;

    static AchievementToast* Show(engine::World& world, const std::string& achievementId);
    const std::string& Text() const { return text_; }

    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<AchievementToast>&) {}

  private:
    std::string text_;
    double shownAt_ = 0.0;
};

}  // namespace game
