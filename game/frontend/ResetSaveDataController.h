#pragma once
// On the erase dialogue of the save-slot panel: Cancel (or a remote's Back) closes it. Yes and No
// are buttons, worked by Submit through the event system or by a touch, so one Submit erases at
// most once and never while No is highlighted.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoInputHandler;
class TavoSaveSlotSelect;

class ResetSaveDataController : public engine::Component {
    ENGINE_COMPONENT(ResetSaveDataController, engine::Component)
  public:
    engine::Ref<TavoSaveSlotSelect> SaveSlotSelectController;
    engine::Ref<TavoInputHandler> m_InputHandler;

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<ResetSaveDataController>&) {}
};

}  // namespace game
