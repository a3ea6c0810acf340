#pragma once
// A marker for a block resized while the level is edited; it does nothing in play and is kept so that scenes
// carrying it load.
#include "engine/core/Component.h"

namespace game {

class TavoResizeableBlock : public engine::Component {
    ENGINE_COMPONENT(TavoResizeableBlock, engine::Component)
};

}  // namespace game
