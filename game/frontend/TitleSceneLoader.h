#pragma once
// On "TitleSceneLoader" in the boot scene: asks for the storage permission where the OS wants it
// asked (the answer does not matter: a denial goes on just the same), waits for the consent module
// to settle, records the default consent when the player has never answered, and loads the title.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TitleSceneLoader : public engine::Component {
    ENGINE_COMPONENT(TitleSceneLoader, engine::Component)
  public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    void EnsureObbPermissionAndLoadTitleScene();
    void LoadTitleScene();
    void PermissionGrantedCallback(std::string permission);
    void PermissionDeniedCallback(std::string permission);
    std::string GetAndroidVersionString() const;
    int GetAndroidApiVersion() const;
    engine::Routine GDPRHandler();

    static void Describe(engine::TypeBuilder<TitleSceneLoader>& t);

  private:
    bool titleRequested_ = false;
};

}  // namespace game
