#pragma once
// What the save-slot panel shows of one slot, wired in the title scene: the summary of a played
// game or the new-game panel, its button ("SelectSaveSlot0" .. "SelectSaveSlot2"), the all-stars
// badge and the three counters.
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

struct SaveSlot {
    engine::Ref<engine::Object> mainPanel;
    engine::Ref<engine::Object> newGamePanel;
    engine::Ref<engine::Object> selectedButton;
    engine::Ref<engine::Object> allStars;
    engine::Ref<engine::Text> stars;
    engine::Ref<engine::Text> lives;
    engine::Ref<engine::Text> coins;
    /// Not written by the game.
    engine::Ref<engine::Text> name;

    static void DescribeFields(engine::StructFields<SaveSlot>& f) {
        f.Field("mainPanel", &SaveSlot::mainPanel);
        f.Field("newGamePanel", &SaveSlot::newGamePanel);
        f.Field("selectedButton", &SaveSlot::selectedButton);
        f.Field("allStars", &SaveSlot::allStars);
        f.Field("stars", &SaveSlot::stars);
        f.Field("lives", &SaveSlot::lives);
        f.Field("coins", &SaveSlot::coins);
        f.Field("name", &SaveSlot::name);
    }
};

}  // namespace game
