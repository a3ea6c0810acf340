#pragma once
// Where content files (scenes, prefabs, animators, clips, sounds, meshes, materials, textures,
// fonts) are found. A world answers with its content library's folder (World::ContentRoot); this
// is the answer where no world is at hand, and the library's default.
#include <filesystem>

namespace engine {

// Set by SetDefaultContentRoot, else the folder the environment names (see ContentRoot.cpp), else
// the content folder of the source tree the engine was built from.
const std::filesystem::path& DefaultContentRoot();
// The executable's --content folder, so lookups without a world use it too.
void SetDefaultContentRoot(std::filesystem::path root);

}  // namespace engine
