/*
 * Loads a named asset whole into memory, with the name check placed before the path is built.
 */
#include "engine/core/AssetFile.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "engine/core/AssetName.h"

namespace engine {

std::optional<std::vector<uint8_t>> ReadAssetFile(const std::filesystem::path& root, std::string_view name,
                                                  std::string_view kind, std::string& error) {
    if (!IsSafeAssetName(name)) {
        error = fmt::format("not a {} path (a relative path under the content folder)", kind);
        return std::nullopt;
    }
    std::ifstream in(root / std::filesystem::path(name), std::ios::binary);
    if (!in) {
        error = "no such file";
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function type. An empty file gives an
    // empty vector, which differs from nullopt.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace engine
