/*
 * Keeps one content folder for the whole process, worked out on first use and replaceable
 * afterwards.
 */
#include "engine/core/ContentRoot.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("TAVO_CONTENT");
        // An empty TAVO_CONTENT counts as unset and gives the built-in folder.
        return std::filesystem::path(env && *env ? env : TAVO_BUILT_IN_CONTENT_DIR);
    }();
    return root;
}

}  // namespace

const std::filesystem::path& DefaultContentRoot() {
    return Root();
}

void SetDefaultContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

}  // namespace engine
