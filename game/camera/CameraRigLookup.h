#pragma once
// Where the camera zones find the follow camera ("Player_Camera") and the heroine.
#include "engine/core/World.h"

namespace game {

class TavoFollowCamTarget;

TavoFollowCamTarget* FindFollowCamera(engine::World& world);

}  // namespace game
