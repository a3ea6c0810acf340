/*
 * Cuts the text into lines and each line at its first two commas, working on views so that only
 * stored keys and values are copied.
 */
#include "game/frontend/TextTable.h"

namespace game {

int ParseTextTable(std::string_view text, TavoGlobalVariables::TextTable& into) {
    int pairs = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        // For "k,a,b" this leaves "a,b", and the next cut leaves "a".
        std::string_view value = line.substr(comma + 1);
        value = value.substr(0, value.find(','));
        const std::string_view key = line.substr(0, comma);
        if (auto it = into.find(key); it != into.end())
            it->second = std::string(value);
        else
            into.emplace(std::string(key), std::string(value));
        // A repeated key counts each time it is read.
        ++pairs;
    }
    return pairs;
}

}  // namespace game
