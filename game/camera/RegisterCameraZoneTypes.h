#pragma once

namespace game {

/// Registers the camera zones and camera helpers, so content files can name them.
void RegisterCameraZoneTypes();

}  // namespace game
