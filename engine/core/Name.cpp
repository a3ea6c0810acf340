/*
 * Maps each distinct text to a small integer and back. An id is the position of its text in the
 * deque, and the map's keys are views into those same strings, so entries are only ever added.
 */
#include "engine/core/Name.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
    // Id 0 is the empty name, which callers use for "no name".
    NameTable() { ids.emplace(texts.emplace_back(), 0); }
    std::deque<std::string> texts;  // deque keeps the views stable
    std::unordered_map<std::string_view, NameId, StringHash, std::equal_to<>> ids;
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

NameId InternName(std::string_view name) {
    auto& table = Table();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    table.texts.emplace_back(name);
    auto id = static_cast<NameId>(table.texts.size() - 1);
    // The key must view the stored copy, since the caller's text may not outlive the call.
    table.ids.emplace(table.texts.back(), id);
    return id;
}

// An id that was never issued yields an empty view.
std::string_view NameText(NameId id) {
    auto& table = Table();
    return id < table.texts.size() ? std::string_view(table.texts[id]) : std::string_view();
}

}  // namespace engine
