/*
 * Checks a relative asset name one '/'-separated part at a time and rejects it at the first part
 * or character that breaks the rules.
 */
#include "engine/core/AssetName.h"

namespace engine {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 300 || name.front() == '/' || name.back() == '/') return false;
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
        // For "a/b" start goes 0, 2, 4, and the loop ends because 4 is past the size 3.
        start = end + 1;
    }
    return true;
}

}  // namespace engine
