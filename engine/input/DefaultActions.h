#pragma once
// The engine's standard actions and their default bindings. Keys and controls are listed in the order they
// are tried; the same key may serve two actions (Space jumps and submits, Escape opens the menu
// and cancels).
#include <string_view>

#include "engine/input/ActionSet.h"

namespace engine::actions {

inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kMoveLeft = "Move Left";
inline constexpr std::string_view kMoveRight = "Move Right";
inline constexpr std::string_view kMoveUp = "Move Up";
inline constexpr std::string_view kMoveDown = "Move Down";
inline constexpr std::string_view kNextPage = "NextPage";
inline constexpr std::string_view kPrevPage = "PrevPage";
inline constexpr std::string_view kSubmit = "Submit";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kOption1 = "Option1";
inline constexpr std::string_view kOption2 = "Option2";

// Menu, Jump, Move Up/Down/Left/Right, NextPage, PrevPage, Submit, Cancel, Option1, Option2, with
// the move made of the four directions.
ActionSet MakeDefaultActionSet();

}  // namespace engine::actions
