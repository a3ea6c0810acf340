#include "game/services/InstallServices.h"

#include <filesystem>

#include "engine/core/World.h"
#include "game/platform/DesktopPlatform.h"
#include "game/platform/PlatformSystem.h"
#include "game/services/Gdpr.h"

namespace game {

void InstallServices(engine::World& world, const ServicesInstallOptions& options) {
    platform::DesktopPlatformOptions desktop;
    desktop.settings = platform::ServicesSettings::Load(options.section, options.overrides);
    desktop.dataFolder = platform::DesktopPlatform::DataFolderFor(options.prefsPath);
    if (!desktop.dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(desktop.dataFolder, ignored);
    }
    desktop.headless = options.headless;
    // A simulated frame has its whole length to spare; a real one must never stall on the network.
    desktop.frameWaitSeconds = options.headless ? options.frameSeconds : 0.0f;
    world.AddSystem<platform::PlatformSystem>(
        std::make_unique<platform::DesktopPlatform>(std::move(desktop)));
    Gdpr::Initialize(world);
}

}  // namespace game
