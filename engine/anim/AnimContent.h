#pragma once
#include "engine/core/AssetName.h"
// Where animator controllers (animators/NAME.json) and clips (clips/NAME.json) are read from, and the
// caches that keep each file parsed once.
#include <filesystem>
#include <string_view>

namespace engine {

// $TAVO_CONTENT if set, else the content folder of the source tree the engine was built from.
const std::filesystem::path& AnimContentRoot();
// The application points this at its content library's root; tests at a folder of their own.
void SetAnimContentRoot(std::filesystem::path root);
// Forgets every loaded controller and clip, so the next use reads the files again. Animators keep
// the ones they already hold.
void ClearAnimCaches();

}  // namespace engine
