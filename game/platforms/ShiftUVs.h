#pragma once
// A marker for a texture scrolled while the level is edited; it does nothing in play and is kept so that
// scenes carrying it load.
#include "engine/core/Component.h"

namespace game {

class ShiftUVs : public engine::Component {
    ENGINE_COMPONENT(ShiftUVs, engine::Component)
};

}  // namespace game
