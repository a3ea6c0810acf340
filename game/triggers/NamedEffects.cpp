/*
 * Holds one player for the whole process and forwards each request to it.
 */
#include "game/triggers/NamedEffects.h"

#include "engine/core/Log.h"

namespace game {

namespace {
NamedEffectPlayer& Player() {
    // Built on first use, so a player can be installed even while other statics are still being
    // initialised.
    static NamedEffectPlayer player;
    return player;
}
bool& Reported() {
    static bool reported = false;
    return reported;
}
}  // namespace

void SetNamedEffectPlayer(NamedEffectPlayer player) {
    Player() = std::move(player);
    // Arms the warning again, so removing the player later is reported once more.
    Reported() = false;
}

void PlayNamedEffect(engine::World& world, std::string_view effectName, const glm::vec3& position,
                     const glm::quat& rotation) {
    if (effectName.empty()) return;
    if (!Player()) {
        if (!Reported())
            engine::LogWarning("[Triggers] no effect player installed; \"{}\" not played", effectName);
        Reported() = true;
        return;
    }
    Player()(world, effectName, position, rotation);
}

}  // namespace game
