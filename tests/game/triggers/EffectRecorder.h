#pragma once
// Stands in for the level's effects pool while it lives: every named effect an actuator plays is
// noted, in order.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "game/triggers/NamedEffects.h"

namespace game::test {

struct EffectRecorder {
    struct Played {
        std::string name;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Played> played;

    EffectRecorder() {
        SetNamedEffectPlayer([this](engine::World&, std::string_view name, const glm::vec3& position,
                                    const glm::quat& rotation) {
            played.push_back({std::string(name), position, rotation});
        });
    }
    ~EffectRecorder() { SetNamedEffectPlayer({}); }
    EffectRecorder(const EffectRecorder&) = delete;
    EffectRecorder& operator=(const EffectRecorder&) = delete;
};

}  // namespace game::test
