/*
 * Resolves action names to indices once, at creation, and afterwards reads the engine's action set
 * through a pointer and an index. The bindings do not own the set, so it must outlive them and
 * their copies. Unbound actions read as not held, not pressed or 0.
 */
#include "game/input/TavoDorlaboxPadlinkBindings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputSystem.h"

namespace game {

bool TavoDorlaboxPadlinkBindings::Action::IsHeld() const {
    // IsBound comes first so that a null set or a negative index never reaches At.
    return IsBound() && set_->At(index_).IsHeld();
}

bool TavoDorlaboxPadlinkBindings::Action::WasPressed() const {
    return IsBound() && set_->At(index_).WasPressed();
}

float TavoDorlaboxPadlinkBindings::Action::Value() const {
    return IsBound() ? set_->At(index_).Value() : 0.0f;
}

glm::vec2 TavoDorlaboxPadlinkBindings::TwoAxisAction::Value() const {
    return set_ ? set_->Move() : glm::vec2(0.0f);
}

TavoDorlaboxPadlinkBindings TavoDorlaboxPadlinkBindings::CreateWithDefaultBindings(engine::World& world) {
    if (engine::InputSystem* input = engine::InputSystem::Of(world))
        return CreateWithDefaultBindings(input->Actions());
    // Default-built members hold no set, so every read takes the idle path.
    return {};
}

TavoDorlaboxPadlinkBindings TavoDorlaboxPadlinkBindings::CreateWithDefaultBindings(
    const engine::ActionSet& set) {
    auto action = [&](std::string_view name) {
        int index = set.IndexOf(name);
        // A missing action still gets the set but keeps its negative index, which IsBound rejects.
        if (index < 0)
            engine::LogError("[Input] the input library has no action \"{}\"; it will never fire", name);
        return Action(&set, index);
    };
    TavoDorlaboxPadlinkBindings b;
    // The numbers are positions in kActionNames, so reordering that array would silently rebind
    // members. Move has no entry there, which is why NextPage follows Down directly at 6.
    b.Menu = action(kActionNames[0]);
    b.Jump = action(kActionNames[1]);
    b.Left = action(kActionNames[2]);
    b.Right = action(kActionNames[3]);
    b.Up = action(kActionNames[4]);
    b.Down = action(kActionNames[5]);
    b.Move = TwoAxisAction(&set);
    b.NextPage = action(kActionNames[6]);
    b.PrevPage = action(kActionNames[7]);
    b.Submit = action(kActionNames[8]);
    b.Cancel = action(kActionNames[9]);
    b.Option1 = action(kActionNames[10]);
    b.Option2 = action(kActionNames[11]);
    return b;
}

}  // namespace game
