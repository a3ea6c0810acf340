#pragma once
// The desktop's stand-in for the games service account: whether the player is signed in, the
// achievements unlocked and the best score of each leaderboard, kept in a small JSON file beside
// the preferences (or only in memory).
//
//   {"signedIn": true, "achievements": ["completeLevel1"], "bestScores": {"bestTime_level1-1": 83470}}
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace game::platform {

struct LocalProfile {
    bool signedIn = false;
    std::set<std::string> achievements;
    std::map<std::string, int64_t> bestScores;

    // A missing file is a fresh profile; an unreadable one is logged and read as fresh (it is only
    // a local copy of what the real service would hold).
    static LocalProfile Load(const std::string& path);
    // Written whole to a temporary file and renamed over the old one, so a crash never leaves half
    // a profile. An empty path writes nothing.
    bool Save(const std::string& path) const;
};

}  // namespace game::platform
