#pragma once
// The way to the special world on the page-based level select: hidden until some world's stars
// are all found; the first time a world gets there on this screen it plays the unlock effect,
// remembers it in the slot and reports the world's achievement.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSpecialWorldButton : public engine::Component {
    ENGINE_COMPONENT(TavoSpecialWorldButton, engine::Component)
  public:
    engine::Ref<engine::Object> unlockEffect;
    engine::Ref<engine::Object> button;

    const std::vector<bool>& SpecialLevelsUnlocked() const { return specialLevelsUnlocked; }

    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoSpecialWorldButton>& t);

  private:
    std::vector<bool> specialLevelsUnlocked = std::vector<bool>(6, false);
    bool checkDone = false;
};

}  // namespace game
