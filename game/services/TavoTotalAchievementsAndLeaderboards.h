#pragma once
// On the level select: when it opens, reports the achievements and leaderboard totals that only
// the whole save slot can tell. Every world with all 18 stars counted unlocks its all-stars
// achievement (the special world needs 33); once every boss and special stage of worlds 1 to 5
// is completed, the sum of their best times goes to "bestTime_AllLevels", and once levelS-11 is,
// the special world's sum goes to "bestTime_SpecialWorld". A stage without a best time yet (the
// stored 10000 that means "none") adds nothing to a sum. Skipped without the services relay.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace game {

class TavoTotalAchievementsAndLeaderboards : public engine::Component {
    ENGINE_COMPONENT(TavoTotalAchievementsAndLeaderboards, engine::Component)
  public:
    /// The stage catalogue; world index 5 is the special world.
    LevelAssetDataHandle levelData;

    // The sum of the current slot's stored best times over one world of the catalogue, "no time
    // yet" left out.
    float SumBestTimes(int world) const;
    void ReportStarTotals();
    void ReportTimeTotals();

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<TavoTotalAchievementsAndLeaderboards>& t);
};

}  // namespace game
