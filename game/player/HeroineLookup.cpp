/*
 * Resolves the heroine and the input handler by fixed scene names on each call, caching nothing
 * and giving null when the handler's object is missing.
 */
#include "game/player/HeroineLookup.h"

#include "game/input/TavoInputHandler.h"

namespace game {

engine::Object* FindHeroine(engine::World& world) {
    return world.FindIncludingInactive("PlayerContainer/Player");
}

TavoInputHandler* FindInputHandler(engine::World& world) {
    engine::Object* relay = world.Find("PadlinkInputRelay");
    return relay ? relay->GetComponent<TavoInputHandler>() : nullptr;
}

}  // namespace game
