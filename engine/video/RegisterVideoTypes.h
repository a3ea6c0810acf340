#pragma once
// Registers the video player, so content files can name it.
namespace engine {
void RegisterVideoTypes();
}
