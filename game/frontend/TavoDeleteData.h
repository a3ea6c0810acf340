#pragma once
// A button's way to wipe every saved game and setting: the whole preferences store goes, and the
// running game starts over with a new game's lives, coins and power-up.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoDeleteData : public engine::Component {
    ENGINE_COMPONENT(TavoDeleteData, engine::Component)
  public:
    void DeleteAllData();
    static void Describe(engine::TypeBuilder<TavoDeleteData>& t) {
        t.Message("DeleteAllData", &TavoDeleteData::DeleteAllData);
    }
};

}  // namespace game
