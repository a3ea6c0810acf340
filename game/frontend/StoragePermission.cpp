/*
 * Holds the storage permission object that callers reach through Permissions(): the installed one,
 * or a desktop one that grants at once.
 */
#include "game/frontend/StoragePermission.h"

namespace game {

namespace {

class DesktopPermission final : public StoragePermission {
  public:
    std::string ReleaseName() const override { return "desktop"; }
    int ApiLevel() const override { return 0; }
    bool IsGranted(std::string_view) const override { return true; }
    void Request(std::string_view permission, std::function<void(std::string)> granted,
                 std::function<void(std::string)>) override {
        // Runs before Request returns, so a caller must have its own state ready before it asks.
        granted(std::string(permission));
    }
};

DesktopPermission desktop;
// Not owned: whoever installs an object keeps it alive until it is replaced.
StoragePermission* installed = nullptr;

}  // namespace

StoragePermission& Permissions() {
    return installed ? *installed : desktop;
}
void SetStoragePermission(StoragePermission* permission) {
    installed = permission;
}

}  // namespace game
