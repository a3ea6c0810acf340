#pragma once
// The desktop's rate-us popup, drawn by the game: the message and the three buttons. Cancel
// dismisses it without an answer. Whatever closes it first is the answer.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "game/platform/RatePrompt.h"

namespace game {

class RatePromptModal : public engine::Component {
    ENGINE_COMPONENT(RatePromptModal, engine::Component)
  public:
    static constexpr const char* kObjectName = "RatePromptModal";

    static RatePromptModal* Show(engine::World& world, const platform::RatePromptTexts& texts,
                                 std::function<void(platform::RateAnswer)> answer);
    void Answer(platform::RateAnswer answer);
    // Destroyed without an answer (the game quit, the world went): counted as dismissed.
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<RatePromptModal>&) {}

  private:
    std::function<void(platform::RateAnswer)> answer_;
    engine::Ref<engine::EventSystem> events_;
    engine::Ref<engine::Object> previousSelection_;
    int cancelListener_ = 0;
};

}  // namespace game
