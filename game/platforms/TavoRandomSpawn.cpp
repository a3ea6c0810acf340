/*
 * All the work happens once, in OnCreate: one entry is drawn, copied under the parent at the
 * parent's position and rotation, then renamed, switched on and remembered for Spawned().
 */
#include "game/platforms/TavoRandomSpawn.h"

#include <string_view>

#include "engine/core/World.h"

namespace game {

void TavoRandomSpawn::OnCreate() {
    if (objectsArray.empty()) return;
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(objectsArray.size()));
    engine::Object* original = objectsArray[static_cast<size_t>(index)].Get();
    // The draw is already spent here, so an empty entry still advances the shared generator.
    if (!original) return;
    engine::Object* parent = parentObject ? parentObject.Get() : &GetObject();
    const engine::Transform& at = parent->GetTransform();
    engine::Object* copy = GetWorld().Instantiate(*original, at.Position(), at.Rotation(), parent);
    if (!copy) return;
    std::string name = copy->Name();
    constexpr std::string_view kClone = "(Clone)";
    if (const size_t found = name.find(kClone); found != std::string::npos) name.erase(found, kClone.size());
    copy->SetName(std::move(name));
    copy->SetActive(true);
    spawned_ = copy;
}

}  // namespace game
