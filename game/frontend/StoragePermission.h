#pragma once
// The Android storage permission the expansion files need, and the OS version that decides
// whether it must be asked for. On a desktop there is nothing to ask: the answer is granted and
// the API level 0. The Android build installs its own (SetStoragePermission).
#include <functional>
#include <string>
#include <string_view>

namespace game {

class StoragePermission {
  public:
    virtual ~StoragePermission() = default;
    virtual std::string ReleaseName() const = 0;
    virtual int ApiLevel() const = 0;
    virtual bool IsGranted(std::string_view permission) const = 0;
    // Exactly one callback runs, with the permission's name, once the player has answered.
    virtual void Request(std::string_view permission, std::function<void(std::string)> granted,
                         std::function<void(std::string)> denied) = 0;
};

StoragePermission& Permissions();
// nullptr goes back to the desktop answer.
void SetStoragePermission(StoragePermission* permission);

}  // namespace game
