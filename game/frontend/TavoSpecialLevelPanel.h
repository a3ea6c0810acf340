#pragma once
// A world's special stages on its page: open once all 18 of the world's stars are found, else a
// locked button that says so in the message box.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoMessageBox;

class TavoSpecialLevelPanel : public engine::Component {
    ENGINE_COMPONENT(TavoSpecialLevelPanel, engine::Component)
  public:
    int32_t worldID = 1;
    engine::Ref<engine::Object> lockedButton;
    engine::Ref<engine::Object> unlockedPanel;

    void LevelsLockedMessage();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<TavoSpecialLevelPanel>& t);

  private:
    engine::Ref<TavoMessageBox> messageBox;
};

}  // namespace game
