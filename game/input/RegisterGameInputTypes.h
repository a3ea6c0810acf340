#pragma once
// The input module's component types, for content files that name them.
namespace game {

// Registers TavoInputHandler and TavoPadlinkRelay, and the input library's touch components that
// the input prefabs are made of. Safe to call more than once.
void RegisterGameInputTypes();

}  // namespace game
