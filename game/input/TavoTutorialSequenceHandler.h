#pragma once
// Drives the tutorial graphic's animator from two animated fields: the demonstrated stick
// (`movement`, as "moveX" and "moveY") and the jump button ("jump"), every frame.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class TavoTutorialSequenceHandler : public engine::Component {
    ENGINE_COMPONENT(TavoTutorialSequenceHandler, engine::Component)
  public:
    glm::vec2 movement{0.0f};
    bool jump = false;
    engine::Ref<engine::Animator> tutorialGraphicsAnimator;

    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoTutorialSequenceHandler>& t);
};

}  // namespace game
