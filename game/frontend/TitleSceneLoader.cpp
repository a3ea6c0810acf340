/*
 * Runs the boot steps in order: storage permission, consent, then the title scene.
 * EnsureObbPermissionAndLoadTitleScene either goes straight to LoadTitleScene or leaves that to
 * the permission callbacks, which both lead there. LoadTitleScene lets the first call through and
 * starts GDPRHandler, a routine that waits over several frames before it changes the scene.
 */
#include "game/frontend/TitleSceneLoader.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frontend/BootConsent.h"
#include "game/frontend/StoragePermission.h"

namespace game {

namespace {
// Android 5.1; later versions ask for storage at run time.
constexpr int kLastApiWithoutRuntimePermissions = 22;
}  // namespace

void TitleSceneLoader::Describe(engine::TypeBuilder<TitleSceneLoader>& t) {
    using T = TitleSceneLoader;
    t.Message("EnsureObbPermissionAndLoadTitleScene", &T::EnsureObbPermissionAndLoadTitleScene);
    t.Message("LoadTitleScene", &T::LoadTitleScene);
    t.Message("PermissionGrantedCallback", &T::PermissionGrantedCallback);
    t.Message("PermissionDeniedCallback", &T::PermissionDeniedCallback);
    t.Message("GDPRHandler", &T::GDPRHandler);
}

std::string TitleSceneLoader::GetAndroidVersionString() const {
    return Permissions().ReleaseName();
}
int TitleSceneLoader::GetAndroidApiVersion() const {
    return Permissions().ApiLevel();
}

void TitleSceneLoader::EnsureObbPermissionAndLoadTitleScene() {
    engine::LogInfo("Checking permissions required for OBB");
    const int api = GetAndroidApiVersion();
    engine::LogInfo("Android VERSION.RELEASE = '{}' VERSION.SDK_INT = '{}'", GetAndroidVersionString(), api);
    // At API 22 and below the check is skipped and the title loads directly; from 23 on the
    // permission must be granted or asked for.
    if (api > kLastApiWithoutRuntimePermissions) {
        if (!Permissions().IsGranted(kStoragePermission)) {
            engine::LogInfo("Requesting permission...");
            // The answer may come after this scene is gone; the handle then reads empty.
            engine::Ref<TitleSceneLoader> self(this);
            Permissions().Request(
                kStoragePermission,
                [self](std::string name) {
                    if (self) self->PermissionGrantedCallback(std::move(name));
                },
                [self](std::string name) {
                    if (self) self->PermissionDeniedCallback(std::move(name));
                });
            // Without this return the title would load while the question is still open; from here
            // the callbacks carry on.
            return;
        }
        engine::LogInfo("Permission already granted");
    }
    LoadTitleScene();
}

void TitleSceneLoader::PermissionGrantedCallback(std::string) {
    LoadTitleScene();
}
void TitleSceneLoader::PermissionDeniedCallback(std::string) {
    LoadTitleScene();
}

void TitleSceneLoader::LoadTitleScene() {
    // One title load per boot, however many answers arrive.
    if (titleRequested_) return;
    titleRequested_ = true;
    StartRoutine(GDPRHandler(), "GDPRHandler");
}

engine::Routine TitleSceneLoader::GDPRHandler() {
    while (!Consent().IsInitialized()) co_await engine::NextFrame();
    // This has to follow the wait, since the answers are read from the initialized module. An
    // earlier answer by the player is left untouched. Otherwise tracking is allowed only where no
    // prompt is required: required gives false, not required gives true.
    if (!Consent().DidPromptForGdprConsent())
        Consent().SetTrackingAllowed(!Consent().IsConsentPromptRequired());
    GetWorld().LoadScene("TitleScreen");
}

}  // namespace game
