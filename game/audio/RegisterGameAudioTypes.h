#pragma once
// Makes the game's audio components known by name to content files.
namespace game {
void RegisterGameAudioTypes();
}
