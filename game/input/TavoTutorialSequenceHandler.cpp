/*
 * Copies the demonstrated stick and jump values one way into the animator's parameters; nothing is
 * read back, so whatever sets the fields decides what the graphic shows.
 */
#include "game/input/TavoTutorialSequenceHandler.h"

#include "engine/anim/Animator.h"

namespace game {

void TavoTutorialSequenceHandler::Describe(engine::TypeBuilder<TavoTutorialSequenceHandler>& t) {
    t.Field("movement", &TavoTutorialSequenceHandler::movement);
    t.Field("jump", &TavoTutorialSequenceHandler::jump);
    t.Field("tutorialGraphicsAnimator", &TavoTutorialSequenceHandler::tutorialGraphicsAnimator);
}

void TavoTutorialSequenceHandler::OnUpdate() {
    engine::Animator* animator = tutorialGraphicsAnimator.Get();
    // With no animator to drive, the update does nothing.
    if (!animator) return;
    animator->SetFloat("moveX", movement.x);
    animator->SetFloat("moveY", movement.y);
    animator->SetBool("jump", jump);
}

}  // namespace game
