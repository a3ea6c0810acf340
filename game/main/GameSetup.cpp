/*
 * Connects the game to the engine in two stages. RegisterGameTypes registers the component types
 * and installs two hooks through which lower layers reach the motor and the effects pool without
 * depending on them. InstallGame needs an application that is already initialised, since it uses
 * its preferences, options, content and world to start the services and hand over the consent
 * hook. It also leaves callbacks behind that read the game's state at the time they are called,
 * not at installation.
 */
#include "game/main/GameSetup.h"

#include "engine/app/Application.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/camera/RegisterCameraTypes.h"
#include "game/camera/RegisterCameraZoneTypes.h"
#include "game/collectibles/RegisterCollectibleSetPieceTypes.h"
#include "game/collectibles/RegisterCollectiblesTypes.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/enemies/RegisterEnemyTypes.h"
#include "game/frontend/BootConsent.h"
#include "game/frontend/RegisterFrontendTypes.h"
#include "game/frontend/RegisterPageSelectTypes.h"
#include "game/hazards/RegisterHazardTypes.h"
#include "game/input/RegisterGameInputTypes.h"
#include "game/levelplay/HeroineLauncher.h"
#include "game/levelplay/RegisterLevelplayTypes.h"
#include "game/levelplay/RegisterTimerZoneTypes.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/platform/PlatformServices.h"
#include "game/platforms/RegisterPlatformTypes.h"
#include "game/player/CharacterMotor.h"
#include "game/player/RegisterPlayerAbilityTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/player/RegisterPlayerZoneTypes.h"
#include "game/services/Gdpr.h"
#include "game/services/InstallServices.h"
#include "game/services/RegisterServicesTypes.h"
#include "game/triggers/NamedEffects.h"
#include "game/triggers/RegisterTriggerTypes.h"

namespace game {

namespace {
// The boot waits for the consent module through the front end's hook, which sits above it.
class GdprBootConsent final : public BootConsent {
  public:
    bool IsInitialized() const override { return Gdpr::IsInitialized(); }
    bool DidPromptForGdprConsent() const override { return Gdpr::DidPromptForGdprConsent(); }
    bool IsConsentPromptRequired() const override { return Gdpr::IsConsentPromptRequired(); }
    void SetTrackingAllowed(bool allowed) override { Gdpr::IsTrackingAllowed(allowed); }
};
// Lives at file scope because InstallGame hands out its address, which must stay valid after that
// function returns.
GdprBootConsent gdprBootConsent;
}  // namespace

// Runs before the application is constructed, so nothing here may need a world. The two hooks
// capture nothing and get the heroine or the world as an argument on each call.
void RegisterGameTypes() {
    engine::Application::RegisterEngineTypes();
    RegisterServicesTypes();
    RegisterGameInputTypes();
    RegisterPlayerTypes();
    RegisterPlayerAbilityTypes();
    RegisterPlayerZoneTypes();
    RegisterCameraTypes();
    RegisterCameraZoneTypes();
    RegisterTriggerTypes();
    RegisterPlatformTypes();
    RegisterHazardTypes();
    RegisterLevelplayTypes();
    RegisterTimerZoneTypes();
    RegisterCollectiblesTypes();
    RegisterCollectibleSetPieceTypes();
    RegisterGameAudioTypes();
    // Level play drops the heroine in and knows nothing of her motor.
    SetHeroineLauncher([](engine::Object& heroine, const glm::vec3& velocity) {
        // A heroine without a CharacterMotor is left as she is; the launch is silently dropped.
        if (auto* motor = heroine.GetComponent<CharacterMotor>()) motor->SetVelocity(velocity);
    });
    // Trigger actuators play named effects through the level's effects pool, which sits above them.
    SetNamedEffectPlayer([](engine::World& world, std::string_view name, const glm::vec3& position,
                            const glm::quat& rotation) {
        // In a world without an effects manager the named effect is skipped without an error.
        if (auto* effects = TavoCommonEffectsManager::Find(world))
            effects->PlayEffectAtLocation(name, position, rotation);
    });
    RegisterEnemyTypes();
    RegisterFrontendTypes();
    RegisterPageSelectTypes();
}

void InstallGame(engine::Application& app) {
    // The preferences and the save slot are put in place before InstallServices, so code that runs
    // from there on finds the chosen ones.
    SetPlayerPrefs(&app.Prefs());
    // Without a slot among the options, saveSlot keeps the value it already had.
    if (app.Options().slot) TavoSaveSlotData::saveSlot = *app.Options().slot;
    app.SetDumpSection("global", [] { return TavoGlobalVariables::ToJson(); });
    engine::World& world = app.GetWorld();
    InstallServices(world, {app.Content().Project().Section("services"), app.Options().settings,
                            app.Options().prefs, app.Options().headless, app.Options().dt});
    SetBootConsent(&gdprBootConsent);
    // What the game asked of the services and what the platform did, for tests to read.
    app.SetDumpSection("services", [] { return platform::Platform().Record().ToJson(); });
    // The capture refers to the application's world itself, not to the local name, so the callback
    // outlasts this function but must not be called once that world is gone.
    app.SetDumpSection("hud", [&world] { return TavoInGameUIManager::DumpLabels(world); });
    // Searches for the player on every call instead of keeping a pointer, because a scene change
    // can replace the object. No player gives an empty result, which a caller can tell apart from
    // a player standing at the origin.
    app.SetPlayerProbe([&world]() -> std::optional<engine::PlayerProbe> {
        engine::Object* player = world.Find("PlayerContainer/Player");
        if (!player) return std::nullopt;
        engine::PlayerProbe probe;
        probe.position = player->GetTransform().Position();
        probe.facing = player->GetTransform().Forward();
        // Without a motor the probe still reports position and facing, while velocity and grounded
        // keep the defaults of PlayerProbe.
        if (auto* motor = player->GetComponent<CharacterMotor>()) {
            probe.velocity = motor->movement.velocity;
            probe.grounded = motor->grounded;
        }
        return probe;
    });
}

}  // namespace game
