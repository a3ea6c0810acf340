#pragma once
// A warning a hazard gives once, not every frame: an authoring mistake (a zero length that would
// divide by zero) is worth one line in the log, and the hazard stays as it was authored.
#include <string_view>

#include "engine/core/Log.h"

namespace game {

class OnceLog {
  public:
    void Warn(std::string_view owner, std::string_view problem) {
        if (said_) return;
        said_ = true;
        engine::LogWarning("[Hazards] {}: {}", owner, problem);
    }

  private:
    bool said_ = false;
};

}  // namespace game
