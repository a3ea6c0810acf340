#include "engine/anim/AnimContent.h"

#include <cstdlib>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("TAVO_CONTENT");
        return std::filesystem::path(env && *env ? env : TAVO_DEFAULT_CONTENT_DIR);
    }();
    return root;
}

}  // namespace

const std::filesystem::path& AnimContentRoot() {
    return Root();
}

void SetAnimContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    ClearAnimCaches();
}

void ClearAnimCaches() {
    detail::ClearClipCache();
    detail::ClearControllerCache();
}

}  // namespace engine
