#pragma once
// Receives the animation events of the heroine's clips, on the object that carries her Animator
// ("Player"): plays named effects where she is, and forwards the three stomp events to the ground
// pound below her.
//
// Clip events: {"time": 0, "function": "PlayAnimationEffect", "string": "Stomp_Impact_Effect"},
// "DoStomp", "StompImpact", "StompRecover". The ground pound that gets them is the first active
// one among the object's children (power-up models come and go); with none active they do nothing.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCommonEffectsManager;
class TavoGroundPound;

class TavoAnimationEvents : public engine::Component {
    ENGINE_COMPONENT(TavoAnimationEvents, engine::Component)
  public:
    /// The effects manager on "RequiredLevelObjects/CommonEffects", found on the first frame.
    engine::Ref<TavoCommonEffectsManager> commonEffects;
    /// Every ground pound among the object's children, active or not, found at creation (and
    /// again when none of them is active).
    std::vector<engine::Ref<TavoGroundPound>> groundPounds;

    void OnCreate() override;
    void OnFirstFrame() override;

    /// Plays the named effect at this object's position and rotation.
    void PlayAnimationEffect(std::string_view effectName);
    void DoStomp();
    void StompImpact();
    void StompRecover();

    static void Describe(engine::TypeBuilder<TavoAnimationEvents>& t);

  private:
    TavoGroundPound* ActiveGroundPound();
    TavoGroundPound* FirstActive() const;
    void FindGroundPounds();
    void FindEffects();
};

}  // namespace game
