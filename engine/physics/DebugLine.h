#pragma once
// One segment of the physics debug view (collider outlines), for whoever draws it.
#include <glm/glm.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};  // rgba, 0..1
};

}  // namespace engine
