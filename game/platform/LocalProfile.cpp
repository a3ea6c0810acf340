/*
 * Reads and writes the games profile as JSON. Load falls back to a fresh profile when the file is
 * missing or not a JSON object, and skips single entries of the wrong type. Save writes a
 * temporary file and renames it over the old one, so a failed write leaves the previous profile in
 * place.
 */
#include "game/platform/LocalProfile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace game::platform {

LocalProfile LocalProfile::Load(const std::string& path) {
    LocalProfile profile;
    if (path.empty()) return profile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return profile;
    // With exceptions off, bad JSON yields a discarded value, which the is_object check then
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::LogWarning("[Platform] games profile {} is unreadable; starting a fresh one", path);
        return profile;
    }
    if (auto it = doc.find("signedIn"); it != doc.end() && it->is_boolean())
        profile.signedIn = it->get<bool>();
    if (auto it = doc.find("achievements"); it != doc.end() && it->is_array()) {
        for (const auto& id : *it)
            if (id.is_string()) profile.achievements.insert(id.get<std::string>());
    }
    if (auto it = doc.find("bestScores"); it != doc.end() && it->is_object()) {
        // Only whole numbers are taken: a score of 12.5 or one written as text is skipped, not
        // converted.
        for (const auto& [id, score] : it->items())
            if (score.is_number_integer()) profile.bestScores[id] = score.get<int64_t>();
    }
    return profile;
}

bool LocalProfile::Save(const std::string& path) const {
    if (path.empty()) return true;
    const nlohmann::json doc = {
        {"signedIn", signedIn}, {"achievements", achievements}, {"bestScores", bestScores}};
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Flushing brings a late write error, such as a full disk, into the stream state before it
        // is tested.
        out.flush();
        if (!out) {
            engine::LogError("[Platform] cannot write the games profile {}", temporary);
            return false;
        }
    }
    // The block above has closed the stream by now; Windows can refuse to rename a file that is
    // still open.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::LogError("[Platform] cannot replace the games profile {}: {}", path, error.message());
        return false;
    }
    return true;
}

}  // namespace game::platform
