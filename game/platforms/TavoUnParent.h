#pragma once
// Lifts its object out of its parent as play begins, keeping its place in the world: parts that are
// laid out with a moving object but must not move with it.
#include "engine/core/Component.h"

namespace game {

class TavoUnParent : public engine::Component {
    ENGINE_COMPONENT(TavoUnParent, engine::Component)
  public:
    void OnFirstFrame() override { GetObject().SetParent(nullptr, true); }
};

}  // namespace game
