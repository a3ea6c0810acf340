#pragma once
// The reward on "1Up_PickUp_Effect": each time the effects pool switches the effect on, the slot
// gains a life, up to 999. The pool switches every copy on once as it builds itself; that first
// enabling awards nothing (otherwise every level load would hand out a life per copy).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class Tavo1up : public engine::Component {
    ENGINE_COMPONENT(Tavo1up, engine::Component)
  public:
    /// Most lives a slot can hold; the counter shows three digits.
    static constexpr int kMaxLives = 999;

    void OnEnable() override;

    /// One more life, unless the slot already holds kMaxLives.
    static void AddLife();

    static void Describe(engine::TypeBuilder<Tavo1up>& t);

  private:
    bool initialised_ = false;
};

}  // namespace game
