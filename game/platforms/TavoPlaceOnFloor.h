#pragma once
// Settings for placing an object on the floor below it while the level is edited; nothing happens
// in play. Kept so that scenes carrying it load.
#include "engine/core/Component.h"

namespace game {

class TavoPlaceOnFloor : public engine::Component {
    ENGINE_COMPONENT(TavoPlaceOnFloor, engine::Component)
  public:
    engine::Ref<engine::Object> objectToPlace;
    bool enableAfterPlacing = true;
    float checkSquare = 4.0f;
    float checkHeight = 1.0f;
    float checkDistance = 2.0f;

    static void Describe(engine::TypeBuilder<TavoPlaceOnFloor>& t) {
        t.Field("objectToPlace", &TavoPlaceOnFloor::objectToPlace);
        t.Field("enableAfterPlacing", &TavoPlaceOnFloor::enableAfterPlacing);
        t.Field("checkSquare", &TavoPlaceOnFloor::checkSquare);
        t.Field("checkHeight", &TavoPlaceOnFloor::checkHeight);
        t.Field("checkDistance", &TavoPlaceOnFloor::checkDistance);
    }
};

}  // namespace game
