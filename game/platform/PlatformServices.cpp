#include "game/platform/PlatformServices.h"

#include "game/platform/FakePlatform.h"

namespace game::platform {

namespace {
PlatformServices* gPlatform = nullptr;
}  // namespace

PlatformServices& Platform() {
    if (gPlatform) return *gPlatform;
    // Never freed: components may still reach it while the process winds down.
    static FakePlatform* fallback = new FakePlatform();
    return *fallback;
}

void SetPlatform(PlatformServices* platform) {
    gPlatform = platform;
}

}  // namespace game::platform
