/*
 * Reads the star counts and the current save slot once, on the first frame, and sends what has
 * been earned to the relay. Stars and times are reported independently, and nothing is remembered
 * about earlier reports, so each opening sends them again.
 */
#include "game/services/TavoTotalAchievementsAndLeaderboards.h"

#include <fmt/format.h>

#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

namespace {
// What a stage's "bestTime" holds until it is first finished.
constexpr float kNoTimeYet = 10000.0f;
}  // namespace

void TavoTotalAchievementsAndLeaderboards::Describe(
    engine::TypeBuilder<TavoTotalAchievementsAndLeaderboards>& t) {
    t.Field("levelData", &TavoTotalAchievementsAndLeaderboards::levelData);
}

void TavoTotalAchievementsAndLeaderboards::OnFirstFrame() {
    ReportStarTotals();
    ReportTimeTotals();
}

void TavoTotalAchievementsAndLeaderboards::ReportStarTotals() {
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    if (!relay) return;
    const auto& perWorld = TavoGlobalVariables::starsPerWorld;
    for (size_t i = 0; i < perWorld.size(); ++i) {
        // The star counts are indexed from 0 and the achievement names from 1: 18 stars at index 0
        // unlock "allStarsWorld1". From index 5 on, passing this check is not enough and the count
        // must exceed 32.
        if (perWorld[i] <= 17) continue;
        if (i < 5)
            relay->GsRelayUnlockAchievement(fmt::format("allStarsWorld{}", i + 1));
        else if (perWorld[i] > 32)
            relay->GsRelayUnlockAchievement("allStarsSpecialWorld");
    }
}

// `world` is a catalogue index from 0; a missing catalogue or an index outside it gives 0.
float TavoTotalAchievementsAndLeaderboards::SumBestTimes(int world) const {
    float sum = 0.0f;
    if (!levelData || world < 0 || world >= levelData->WorldCount()) return sum;
    for (const LevelData& level : levelData->m_Worlds[static_cast<size_t>(world)].m_Levels) {
        const std::string key = level.FullName() + "bestTime";
        if (!TavoSaveSlotData::HasKey(key)) continue;
        const float best = TavoSaveSlotData::GetFloat(key);
        // Stored times of 61.5, 10000 and 48 add up to 109.5.
        if (best < kNoTimeYet) sum += best;
    }
    return sum;
}

void TavoTotalAchievementsAndLeaderboards::ReportTimeTotals() {
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    if (!relay || !levelData) return;
    // The boss condition is the flag of level5-B alone; the loop adds level1-S to level5-S. One
    // false flag settles the result, and the later ones are not read.
    bool allWorldsDone = TavoSaveSlotData::GetBool("level5-BisCompleted");
    for (int w = 1; w <= 5; ++w)
        allWorldsDone = allWorldsDone && TavoSaveSlotData::GetBool(fmt::format("level{}-SisCompleted", w));
    if (allWorldsDone) {
        float sum = 0.0f;
        // Indices 0 to 4 here are the worlds numbered 1 to 5 in the keys above.
        for (int w = 0; w < LevelAssetData::kSpecialWorld; ++w) sum += SumBestTimes(w);
        relay->GsRelaySubmitScore("bestTime_AllLevels", sum);
    }
    // Does not depend on the other worlds being done.
    if (TavoSaveSlotData::GetBool("levelS-11isCompleted"))
        relay->GsRelaySubmitScore("bestTime_SpecialWorld", SumBestTimes(LevelAssetData::kSpecialWorld));
}

}  // namespace game
