#pragma once
// A round shadow on whatever lies under an object, so a player can judge where a jump will land
// even when the sun's shadow falls behind her or is hidden by a slope. It draws a soft dark disc
// (a child named "DropShadow", made at creation) on the first solid surface below, smaller and
// fainter the higher the object is, and hides it when nothing is below within `maxHeight`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TavoDropShadow : public engine::Component {
    ENGINE_COMPONENT(TavoDropShadow, engine::Component)
  public:
    float radius = 0.5f;       ///< disc radius at height 0; pick about the object's footprint
    float maxHeight = 14.0f;   ///< no disc above this height (units); higher reads as a void below
    float opacity = 0.5f;      ///< at height 0; the disc fades linearly to 40% of it at maxHeight
    float startHeight = 0.3f;  ///< the ray starts this far above the origin, so feet on a slope still find it
    float lift = 0.03f;        ///< disc above the surface, against z-fighting

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // Height of the surface under the object last frame, or a negative number when none.
    float LastHeight() const { return lastHeight_; }

    static void Describe(engine::TypeBuilder<TavoDropShadow>& t);

  private:
    engine::Ref<engine::Object> disc_;
    engine::Ref<engine::MeshRenderer> renderer_;
    float lastHeight_ = -1.0f;
};

}  // namespace game
