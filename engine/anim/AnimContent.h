#pragma once
// The caches that keep each animator controller (animators/NAME.json) and clip (clips/NAME.json)
// parsed once, per content folder.
namespace engine {

// Forgets every loaded controller and clip, so the next use reads the files again. Animators keep
// the ones they already hold.
void ClearAnimCaches();

}  // namespace engine
