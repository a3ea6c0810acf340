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

namespace detail {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace detail
}  // namespace engine
