#pragma once
// How a kill reward learns what it is worth.
#include <cstdint>

namespace engine {
class Object;
}

namespace game {

/// Sets the multi-coin on `reward` (if it carries one) to award `amount` coins.
void SetRewardAmount(engine::Object& reward, int32_t amount);

}  // namespace game
