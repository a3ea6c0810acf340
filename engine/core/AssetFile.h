#pragma once
// Reading an asset the content names: the name is checked (IsSafeAssetName) before any file is
// opened, so stored or typed text never reaches outside the content folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The whole file `name` under `root`; nothing, with `error` saying why, for a name that is not a
// plain relative path ("not a <kind> path ...") or a file that cannot be opened ("no such file").
std::optional<std::vector<uint8_t>> ReadAssetFile(const std::filesystem::path& root, std::string_view name,
                                                  std::string_view kind, std::string& error);

}  // namespace engine
