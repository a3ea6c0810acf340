#pragma once
// Switches a reverb zone on or off from trigger messages (a cave's echo when the heroine walks in),
// and sets its starting state on the first frame.
#include <cstdint>

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

enum class activationReverbTypeEnum : int32_t { none = 0, enable = 1, disable = 2 };

class TavoReverbActivatorTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoReverbActivatorTrigger, engine::Component)
  public:
    /// The reverb switched; none leaves every message idle.
    engine::Ref<engine::AudioReverbZone> targetReverb;
    /// The trigger id this zone answers.
    int32_t triggerID = 0;
    activationReverbTypeEnum onActivate = activationReverbTypeEnum::none;
    activationReverbTypeEnum onDeactivate = activationReverbTypeEnum::none;
    /// Applied on the first frame.
    activationReverbTypeEnum targetStarts = activationReverbTypeEnum::none;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoReverbActivatorTrigger>& t);

    void OnFirstFrame() override;

  private:
    void Apply(activationReverbTypeEnum action);
};

}  // namespace game

template <>
struct engine::EnumNames<game::activationReverbTypeEnum> {
    static constexpr std::pair<const char*, game::activationReverbTypeEnum> values[] = {
        {"none", game::activationReverbTypeEnum::none},
        {"enable", game::activationReverbTypeEnum::enable},
        {"disable", game::activationReverbTypeEnum::disable},
    };
};
