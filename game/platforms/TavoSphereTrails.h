#pragma once
// A marker for trails drawn behind spheres in the level editor; it does nothing in play and is kept so that
// scenes carrying it load.
#include "engine/core/Component.h"

namespace game {

class TavoSphereTrails : public engine::Component {
    ENGINE_COMPONENT(TavoSphereTrails, engine::Component)
};

}  // namespace game
