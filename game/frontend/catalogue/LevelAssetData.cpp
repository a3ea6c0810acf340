/*
 * Turns a catalogue file into a checked, shared, read-only LevelAssetData. A scene field goes
 * through FieldTraits::Read to Load, which looks in a cache and otherwise parses the file and
 * calls FromJson. FromJson reads each object through a Reader that collects problems in a list
 * instead of stopping at the first, then runs CheckLayout on the result. Any new problem means a
 * null result, so callers get a whole catalogue or none.
 */
#include "game/frontend/catalogue/LevelAssetData.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AssetName.h"
#include "engine/core/World.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads one object's known keys strictly: a typo in the catalogue is an error, not a silent
// default.
class Reader {
  public:
    // Keeps references to the JSON and the error list, so both must outlive the reader. A value
    // that is not an object is reported once here, and Finish then stays quiet about it.
    Reader(const Json& json, std::string context, std::vector<std::string>& errors)
        : json_(json), context_(std::move(context)), errors_(errors) {
        if (!json_.is_object()) Error("expected an object");
    }

    void Text(const char* key, std::string& out, bool required = true) {
        // The key is noted before any check, so that Finish does not also call a key of the wrong
        // type unknown.
        seen_.insert(key);
        if (!json_.is_object() || !json_.contains(key)) {
            if (required) Error(fmt::format("\"{}\" is missing", key));
            return;
        }
        if (!json_[key].is_string()) return Error(fmt::format("\"{}\" must be a text", key));
        out = json_[key].get<std::string>();
    }
    void Int(const char* key, int& out) {
        seen_.insert(key);
        // A missing number is no error: out keeps the default its struct gave it. Bool works the
        // same way.
        if (!json_.is_object() || !json_.contains(key)) return;
        if (!json_[key].is_number_integer()) return Error(fmt::format("\"{}\" must be a whole number", key));
        out = json_[key].get<int>();
    }
    void Bool(const char* key, bool& out) {
        seen_.insert(key);
        if (!json_.is_object() || !json_.contains(key)) return;
        if (!json_[key].is_boolean()) return Error(fmt::format("\"{}\" must be true or false", key));
        out = json_[key].get<bool>();
    }
    // Unlike the numbers and flags, an array is always required. Null tells the caller to skip its
    // loop; the error is already recorded.
    const Json* Array(const char* key) {
        seen_.insert(key);
        if (!json_.is_object() || !json_.contains(key) || !json_[key].is_array()) {
            Error(fmt::format("\"{}\" must be an array", key));
            return nullptr;
        }
        return &json_[key];
    }
    // Must be called after the last read, because any key not asked for by then is reported as
    // unknown. "comment" is let through so that catalogue authors can leave notes.
    void Finish() {
        if (!json_.is_object()) return;
        for (const auto& [key, value] : json_.items()) {
            if (key != "comment" && !seen_.count(key)) Error(fmt::format("unknown entry \"{}\"", key));
        }
    }
    void Error(const std::string& message) { errors_.push_back(context_ + ": " + message); }

  private:
    const Json& json_;
    std::string context_;
    std::vector<std::string>& errors_;
    std::set<std::string> seen_;
};

void CheckSprite(const std::string& path, const std::string& context, std::vector<std::string>& errors) {
    // An empty path passes, which lets optional pictures stay unset.
    if (!path.empty() && !engine::IsSafeAssetName(path))
        errors.push_back(context + ": unsafe picture path \"" + path + "\"");
}

}  // namespace

int LevelAssetData::EntryCount(int world) const {
    // Returning 0 for a world outside the range also covers At, whose level test then fails for
    // any level.
    if (world < 0 || world >= WorldCount()) return 0;
    return static_cast<int>(m_Worlds[world].m_Levels.size());
}

const LevelData* LevelAssetData::At(int world, int level) const {
    if (level < 0 || level >= EntryCount(world)) return nullptr;
    return &m_Worlds[world].m_Levels[level];
}

std::array<int, 2> LevelAssetData::Find(std::string_view fullName) const {
    for (int w = 0; w < WorldCount(); ++w) {
        for (int l = 0; l < EntryCount(w); ++l) {
            if (m_Worlds[w].m_Levels[l].FullName() == fullName) return {w, l};
        }
    }
    // Passing this pair to At gives null, so a miss needs no special handling there.
    return {-1, -1};
}

const std::vector<std::string>& LevelAssetData::StarStageNames() {
    // Built on the first call and kept, so the returned reference stays valid. The count is 5
    // worlds * 6 suffixes + 11 special stages = 41.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int w = 1; w <= 5; ++w) {
            for (const char* suffix : {"-1", "-2", "-3", "-4", "-B", "-S"})
                out.push_back(fmt::format("level{}{}", w, suffix));
        }
        for (int s = 1; s <= kSpecialStages; ++s) out.push_back(fmt::format("levelS-{}", s));
        return out;
    }();
    return names;
}

std::shared_ptr<const LevelAssetData> LevelAssetData::FromJson(const Json& json, std::string name,
                                                               std::vector<std::string>& errors) {
    // The list may already hold problems from elsewhere, so success is judged by whether it grew,
    // not by whether it is empty.
    const size_t before = errors.size();
    auto data = std::make_shared<LevelAssetData>();
    data->name = std::move(name);
    Reader top(json, "catalogue " + data->name, errors);
    if (const Json* worlds = top.Array("worlds")) {
        for (size_t w = 0; w < worlds->size(); ++w) {
            WorldData world;
            const std::string worldContext = fmt::format("catalogue {} world {}", data->name, w);
            Reader r((*worlds)[w], worldContext, errors);
            r.Text("worldName", world.m_WorldName);
            r.Text("worldDescription", world.m_WorldDescription, false);
            r.Text("worldBackground", world.m_WorldBackground);
            CheckSprite(world.m_WorldBackground, worldContext, errors);
            if (const Json* levels = r.Array("levels")) {
                for (size_t l = 0; l < levels->size(); ++l) {
                    LevelData level;
                    const std::string levelContext = fmt::format("{} entry {}", worldContext, l);
                    Reader e((*levels)[l], levelContext, errors);
                    e.Text("levelName", level.m_LevelName);
                    e.Text("levelDescription", level.m_LevelDescription, false);
                    e.Bool("isStoryLevel", level.m_IsStoryLevel);
                    // Relies on isStoryLevel having been read on the line before: a stage with
                    // stars must name its leaderboard, a story entry may leave it out.
                    e.Text("localLeaderboardID", level.m_LocalLeaderboardID, !level.m_IsStoryLevel);
                    e.Int("starPrerequisite", level.m_StarPrerequisite);
                    e.Text("levelPrerequisite", level.m_LevelPrerequisite, false);
                    e.Text("levelBackground", level.m_LevelBackground);
                    e.Text("background3D", level.m_3DBackground, false);
                    CheckSprite(level.m_LevelBackground, levelContext, errors);
                    CheckSprite(level.m_3DBackground, levelContext, errors);
                    e.Finish();
                    // The entry is added even if it had errors, so that reading goes on and one
                    // load reports the problems of the whole file.
                    world.m_Levels.push_back(std::move(level));
                }
            }
            r.Finish();
            data->m_Worlds.push_back(std::move(world));
        }
    }
    top.Finish();
    // The layout is checked only after a clean read; otherwise one missing name would bring a
    // string of follow-on complaints.
    if (errors.size() == before) {
        for (auto& problem : CheckLayout(*data)) errors.push_back("catalogue " + data->name + ": " + problem);
    }
    if (errors.size() != before) return nullptr;
    return data;
}

std::vector<std::string> LevelAssetData::CheckLayout(const LevelAssetData& data) {
    std::vector<std::string> problems;
    if (data.WorldCount() != kWorldCount) {
        problems.push_back(
            fmt::format("has {} worlds; the level select shows exactly {}", data.WorldCount(), kWorldCount));
        // The loops below index worlds up to kWorldCount, so a wrong number of worlds has to end
        // the check here.
        return problems;
    }
    std::set<std::string> names;
    std::vector<std::string> starStages;
    for (int w = 0; w < kWorldCount; ++w) {
        const int count = data.EntryCount(w);
        if (count == 0 || count > kMaxEntries) {
            problems.push_back(
                fmt::format("world {} has {} entries; 1 to {} fit the pip row", w, count, kMaxEntries));
        }
        for (const LevelData& level : data.m_Worlds[w].m_Levels) {
            // Picture paths with folders go through the same name check, so a slash in a level
            // name is refused separately.
            if (!engine::IsSafeAssetName(level.FullName()) ||
                level.m_LevelName.find('/') != std::string::npos) {
                problems.push_back(fmt::format("world {}: \"{}\" cannot name a scene", w, level.m_LevelName));
            }
            // insert reports false when the name is already there. The save keys are built from
            // the full name, so two entries with one name would share their progress.
            if (!names.insert(level.FullName()).second)
                problems.push_back("\"" + level.FullName() + "\" appears twice");
            if (!level.m_IsStoryLevel) starStages.push_back(level.FullName());
        }
        // The pips draw a divider before the last entry of a star world: its special stage.
        if (w < kSpecialWorld && count > 0 &&
            data.m_Worlds[w].m_Levels.back().FullName() != fmt::format("level{}-S", w + 1)) {
            problems.push_back(fmt::format("world {} must end with its special stage level{}-S", w, w + 1));
        }
    }
    // Compares the whole lists, so a missing, extra or swapped stage fails. Story entries were
    // left out above and may stand between stages, though not last in a star world.
    if (starStages != StarStageNames()) {
        problems.push_back(
            "the stages with stars must be level1-1 .. level5-S and levelS-1 .. levelS-11, in that order");
    }
    // A second pass, because a prerequisite may name an entry that comes later; names is complete
    // only after the first loop.
    for (const WorldData& world : data.m_Worlds) {
        for (const LevelData& level : world.m_Levels) {
            const std::string& pre = level.m_LevelPrerequisite;
            if (!pre.empty() && pre != "none" && !names.count(pre)) {
                problems.push_back("\"" + level.FullName() + "\" waits for \"" + pre +
                                   "\", which the catalogue does not hold");
            }
        }
    }
    return problems;
}

std::shared_ptr<const LevelAssetData> LevelAssetData::Load(const std::filesystem::path& root,
                                                           std::string_view name,
                                                           std::vector<std::string>& errors) {
    // The name becomes part of a file path, so it is checked before the path is built, and a slash
    // is refused to keep the lookup inside the catalogues folder itself.
    if (name.find('/') != std::string_view::npos || !engine::IsSafeAssetName(name)) {
        errors.push_back("catalogue \"" + std::string(name) + "\": not a catalogue name");
        return nullptr;
    }
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const LevelAssetData>> cache;
    const std::filesystem::path path = root / "catalogues" / (std::string(name) + ".json");
    // Held through reading and parsing, so two threads asking for the same catalogue end up
    // sharing one object.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(path.string()); it != cache.end()) return it->second;
    std::ifstream file(path);
    if (!file) {
        errors.push_back("catalogue \"" + std::string(name) + "\": no file " + path.string());
        return nullptr;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    Json json = Json::parse(file, nullptr, false);
    if (json.is_discarded()) {
        errors.push_back("catalogue \"" + std::string(name) + "\": not valid JSON");
        return nullptr;
    }
    auto data = FromJson(json, std::string(name), errors);
    // Only a good catalogue is cached, and it stays for the rest of the run. A failed one is read
    // again on the next call, so its errors are reported each time.
    if (data) cache[path.string()] = data;
    return data;
}

}  // namespace game

namespace engine {

void FieldTraits<game::LevelAssetDataHandle>::Read(const Json& v, game::LevelAssetDataHandle& out,
                                                   FieldReader& r) {
    // Cleared first, so a null, a wrong type or a failed load leaves the field empty instead of
    // holding an older catalogue. Only null does so without an error.
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string()) {
        detail::ReadError(r, "a catalogue name such as \"Levels\"", v);
        return;
    }
    const ContentLibrary* content = ContentLibrary::Of(r.GetWorld());
    // Uses the world's own content root when it has a library, so the cache key, which includes
    // the root, keeps catalogues of different roots apart.
    const std::filesystem::path root = content ? content->Root() : ContentLibrary::DefaultRoot();
    std::vector<std::string> errors;
    out = game::LevelAssetData::Load(root, v.get<std::string>(), errors);
    for (const auto& error : errors) r.Error(error);
}

}  // namespace engine
