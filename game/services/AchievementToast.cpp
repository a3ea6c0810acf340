/*
 * Show builds the note under one root object and stamps it with the real time; the component on
 * that root then checks its age in each update and destroys the root once the time is up.
 */
#include "game/services/AchievementToast.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/ScreenBuilder.h"

namespace game {

AchievementToast* AchievementToast::Show(engine::World& world, const std::string& achievementId) {
    // A newer unlock replaces the one on screen rather than stacking over it.
    if (engine::Object* old = world.FindIncludingInactive(kObjectName)) world.Destroy(old);
    engine::Object* root = screens::MakeCanvas(world, kObjectName, 400);
    auto* toast = root->AddComponent<AchievementToast>();
    toast->text_ = "Achievement unlocked: " + achievementId;
    toast->shownAt_ = world.GetTime().RealTime();
    engine::Object* panel =
        screens::MakePanel(world, root, "Panel", {640, 660}, {620, 70}, {0.1f, 0.1f, 0.1f, 0.85f});
    screens::MakeLabel(world, panel, "Text", toast->text_, {310, 35}, {600, 60}, 26);
    return toast;
}

void AchievementToast::OnUpdate() {
    // A note stamped at 12.5 goes in the first update at 15.5 or later.
    if (GetWorld().GetTime().RealTime() - shownAt_ >= kSeconds) GetWorld().Destroy(&GetObject());
}

}  // namespace game
