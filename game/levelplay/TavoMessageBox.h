#pragma once
// A small pop-up with one translated message that closes by itself after `waitToClose` seconds
// of game time, or on its close button when `autoClose` is off. It hands the UI selection back
// to whatever was selected before it opened.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class TavoMessageBox : public engine::Component {
    ENGINE_COMPONENT(TavoMessageBox, engine::Component)
  public:
    engine::Ref<engine::Text> messageText;
    bool autoClose = true;
    /// Seconds of game time before an auto-closing box closes.
    float waitToClose = 3.0f;
    /// Shown only when the box waits for its close button.
    engine::Ref<engine::Object> closeButtonGraphic;
    engine::Ref<engine::Object> returnToButton;
    bool isOpen = false;
    /// Bool "open"; this object's own.
    engine::Ref<engine::Animator> animator;

    void ShowMessage(std::string message);
    void Close();
    void ClickClose();

    void OnCreate() override;
    static void Describe(engine::TypeBuilder<TavoMessageBox>& t);

  private:
    engine::Routine CloseLater();
};

}  // namespace game
