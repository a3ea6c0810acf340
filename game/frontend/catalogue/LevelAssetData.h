#pragma once
// The stage catalogue: every world of the game with its stages and story entries in play order,
// shared by the level select, its panels and pips, and the achievement totals. It is a content
// file of its own kind, content/catalogues/NAME.json:
//
//   {"comment": "...",
//    "worlds": [{"worldName": "world1Title", "worldDescription": "world1Description",
//                "worldBackground": "ui/LevelSelect_World1.png",
//                "levels": [{"levelName": "1-1", "levelDescription": "level1-1Description",
//                            "isStoryLevel": false, "localLeaderboardID": "bestTime_level1-1",
//                            "starPrerequisite": 0, "levelPrerequisite": "none",
//                            "levelBackground": "ui/LevelSelect_Stage1.png",
//                            "background3D": "ui/LevelSelect_Art1.png"}]}]}
//
// A component names it by file name in a scene: "m_LevelData": "Levels". The layout is checked
// when the file loads (six worlds, the five star worlds ending on their special stage, at most
// twelve entries a world, unique names, known prerequisites), so the screens can index it without
// guarding every loop; a file that fails the check does not load.
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace game {

struct LevelData {
    /// Short name ("1-1", "S-3", "Story_Intro"); "level" + this is the scene name and the key
    /// prefix of the stage in the save slot.
    std::string m_LevelName;
    /// Text key of the stage's description.
    std::string m_LevelDescription;
    /// A story scene: watched, never starred, never new, never counted.
    bool m_IsStoryLevel = false;
    /// Best-time leaderboard of the stage.
    std::string m_LocalLeaderboardID;
    /// Stars needed in total before the stage opens; 0 or less: none.
    int m_StarPrerequisite = 0;
    /// Full name of the stage to complete first ("level1-4"), or "none", or empty.
    std::string m_LevelPrerequisite = "none";
    /// The stage's picture on its panel and behind the level select; a content path.
    std::string m_LevelBackground;
    /// The stage's foreground art on its unlocked panel.
    std::string m_3DBackground;

    std::string FullName() const { return "level" + m_LevelName; }
};

struct WorldData {
    /// Text key of the world's title.
    std::string m_WorldName;
    /// Text key of a description; not shown.
    std::string m_WorldDescription;
    /// The level-select background of the world.
    std::string m_WorldBackground;
    std::vector<LevelData> m_Levels;
};

class LevelAssetData {
  public:
    static constexpr int kWorldCount = 6;       // worlds 1 to 5 and the special world
    static constexpr int kSpecialWorld = 5;     // index of the special world
    static constexpr int kMaxEntries = 12;      // the stage pip row has twelve pips
    static constexpr int kStarWorldStages = 6;  // -1 .. -4, -B, -S
    static constexpr int kSpecialStages = 11;   // levelS-1 .. levelS-11

    std::string name;
    std::vector<WorldData> m_Worlds;

    int WorldCount() const { return static_cast<int>(m_Worlds.size()); }
    int EntryCount(int world) const;
    // Null for a position outside the catalogue.
    const LevelData* At(int world, int level) const;
    // The first entry whose full name is `fullName`, as (world, level); (-1, -1) when none.
    std::array<int, 2> Find(std::string_view fullName) const;

    // Parses and checks a catalogue; errors are appended and give null.
    static std::shared_ptr<const LevelAssetData> FromJson(const nlohmann::json& json, std::string name,
                                                          std::vector<std::string>& errors);
    // root/catalogues/NAME.json, parsed and checked once per root; null (errors appended) when
    // missing, unsafe as a name, or broken.
    static std::shared_ptr<const LevelAssetData> Load(const std::filesystem::path& root,
                                                      std::string_view name,
                                                      std::vector<std::string>& errors);
    // The layout the screens rely on; empty when it holds.
    static std::vector<std::string> CheckLayout(const LevelAssetData& data);
    // The full names of the 41 star-bearing stages in the save slot's order: world 1 to 5 with
    // -1, -2, -3, -4, -B, -S, then levelS-1 to levelS-11. What a slot summary counts and an
    // erase deletes.
    static const std::vector<std::string>& StarStageNames();
};

using LevelAssetDataHandle = std::shared_ptr<const LevelAssetData>;

}  // namespace game

namespace engine {
// A catalogue field is written as its file name: "m_LevelData": "Levels".
template <>
struct FieldTraits<game::LevelAssetDataHandle> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, game::LevelAssetDataHandle& out, FieldReader& r);
    static Json Write(const game::LevelAssetDataHandle& v) { return v ? Json(v->name) : Json(nullptr); }
    static void Copy(const game::LevelAssetDataHandle& source, game::LevelAssetDataHandle& destination,
                     const CloneMap&) {
        destination = source;
    }
};
}  // namespace engine
