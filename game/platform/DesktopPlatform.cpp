/*
 * Builds the desktop services around one shared record and drives HTTP and the queue from Update.
 * An empty data folder gives empty file paths, which keep the profile and the analytics in memory.
 */
#include "game/platform/DesktopPlatform.h"

#include <filesystem>

#include "engine/prefs/PreferencesStore.h"

namespace game::platform {

namespace {
std::string InFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / name).string();
}
}  // namespace

// The initialisers read options_, not the moved-from parameter, and system_ is handed its settings
// by reference, so options_ must stay the first member.
DesktopPlatform::DesktopPlatform(DesktopPlatformOptions options)
    : options_(std::move(options)),
      http_(options_.frameWaitSeconds, record_),
      games_(InFolder(options_.dataFolder, "games-profile.json"), options_.settings.signInMode, queue_,
             record_),
      analytics_(InFolder(options_.dataFolder, "analytics.jsonl"), record_,
                 [this] { return system_.UtcNow(); }),
      rate_(record_),
      alerts_(record_),
      pages_(options_.headless, record_),
      system_(options_.settings) {}

void DesktopPlatform::Update() {
    // HTTP goes first, so work that its callbacks post is already queued when Run starts.
    http_.Update();
    queue_.Run();
}

std::string DesktopPlatform::DataFolderFor(const std::string& prefsPath) {
    if (prefsPath == engine::PreferencesStore::kMemoryOnly) return {};
    const std::string path = prefsPath.empty() ? engine::PreferencesStore::DefaultPath() : prefsPath;
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace game::platform
