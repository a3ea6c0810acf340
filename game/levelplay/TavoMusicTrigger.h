#pragma once
// A music zone: when the heroine walks into its volume, or on "OnActivate" with its id, it plays,
// stops or pauses the stage's current track, or changes to another track.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoLevelConfig;

enum class actionEnum : int32_t { play = 0, stop = 1, pause = 2, change = 3 };

class TavoMusicTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoMusicTrigger, engine::Component)
  public:
    actionEnum action = actionEnum::play;
    /// The track `change` switches to.
    int32_t trackChangeIndex = 1;
    /// The trigger id this zone answers.
    int32_t triggerID = 0;

    void OnActivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoMusicTrigger>& t);

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Act();

    engine::Ref<TavoLevelConfig> levelConfig;
};

}  // namespace game

template <>
struct engine::EnumNames<game::actionEnum> {
    static constexpr std::pair<const char*, game::actionEnum> values[] = {
        {"play", game::actionEnum::play},
        {"stop", game::actionEnum::stop},
        {"pause", game::actionEnum::pause},
        {"change", game::actionEnum::change},
    };
};
