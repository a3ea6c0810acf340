#include "game/services/InstallServices.h"

#include <filesystem>

#include "engine/core/World.h"
#include "game/platform/DesktopPlatform.h"
#include "game/platform/PlatformSystem.h"
#include "game/services/AchievementToast.h"
#include "game/services/GamesServicesOverlay.h"
#include "game/services/Gdpr.h"
#include "game/services/RatePromptModal.h"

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
    auto platform = std::make_unique<platform::DesktopPlatform>(std::move(desktop));
    // The desktop's screens are the game's own: the platform owns no interface of its own.
    engine::World* w = &world;
    platform->DesktopGames().SetScreenPresenter(
        [w](const platform::GamesScreenView& view) { GamesServicesOverlay::Show(*w, view); });
    platform->DesktopGames().SetUnlockListener(
        [w](const std::string& id) { AchievementToast::Show(*w, id); });
    platform->DesktopRate().SetPresenter(
        [w](const platform::RatePromptTexts& texts, std::function<void(platform::RateAnswer)> answer) {
            RatePromptModal::Show(*w, texts, std::move(answer));
        });
    world.AddSystem<platform::PlatformSystem>(std::move(platform));
    Gdpr::Initialize(world);
}

}  // namespace game
