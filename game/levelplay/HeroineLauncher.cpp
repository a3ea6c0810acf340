/*
 * Keeps one program-wide launch callback, which SetHeroineLauncher swaps and LaunchHeroine calls.
 */
#include "game/levelplay/HeroineLauncher.h"

#include "engine/core/Log.h"

namespace game {

namespace {
HeroineLauncher& Launcher() {
    static HeroineLauncher launcher;
    return launcher;
}
}  // namespace

void SetHeroineLauncher(HeroineLauncher launcher) {
    Launcher() = std::move(launcher);
}

void LaunchHeroine(engine::Object& heroine, const glm::vec3& velocity) {
    if (Launcher()) {
        Launcher()(heroine, velocity);
        return;
    }
    // Static, so the warning appears once per program run, even if a launcher is installed and
    // removed later.
    static bool reported = false;
    if (!reported) engine::LogWarning("[Level] no heroine launcher installed: she appears without a pop-up");
    reported = true;
}

}  // namespace game
