#pragma once
// A marker that helps while the level is laid out (an arrow showing where a path goes) and
// switches its own object off as play begins.
#include "engine/core/Component.h"

namespace game {

class TavoHelperArrow : public engine::Component {
    ENGINE_COMPONENT(TavoHelperArrow, engine::Component)
  public:
    void OnFirstFrame() override { GetObject().SetActive(false); }
};

}  // namespace game
