#pragma once
// The language panel of the title, on its language canvas: one button per language passes its
// index to SelectLanguage, which stores it and goes back through the boot scene, where the new
// texts load; Cancel returns to the settings panel.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class TavoInputHandler;
class TavoSettingsMenu;
class TavoTransitionManager;

class TavoLocalizationSelector : public engine::Component {
    ENGINE_COMPONENT(TavoLocalizationSelector, engine::Component)
  public:
    engine::Ref<TavoTransitionManager> transitionManager;
    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<TavoSettingsMenu> tavoSettingsController;
    bool isFocus = false;
    /// States "LocalizePanel-Open" and "LocalizePanel-Close"; this object's own.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> defaultSelectedButton;

    void SelectLanguage(int languageIndex);
    void OnOpenEnd();
    void OnClose();
    void OnCloseEnd();

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoLocalizationSelector>& t);

  private:
    bool chosen_ = false;
};

}  // namespace game
