#pragma once
// A row of hidden coins that a sparkle trail reveals one after another once the sequence is
// triggered: the trail flies from the sequence to the first coin, shows it, flies on to the next,
// and so on. Every coin taken plays the sequence's chime a little higher; taking them all (before
// the optional time limit runs out) sends the trail on to a hidden prize and reveals it. When the
// time runs out first, the coins still standing and the trail vanish and there is no prize.
//
// The coins are copies of `coinPrefab` made at `coinPositions` under the child "CoinsContainer";
// each reports its pickup with "OnPickupCoin" and its place in the row.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/collectibles/CoinAutodestruct.h"
#include "game/levelplay/TimerVariables.h"

namespace game {

class TavoCoinSequence : public engine::Component {
    ENGINE_COMPONENT(TavoCoinSequence, engine::Component)
  public:
    /// Where the coins stand, in reveal order.
    std::vector<engine::Ref<engine::Object>> coinPositions;
    engine::Ref<engine::Object> coinPrefab;
    /// Named effect played as each coin is revealed.
    std::string coinAppearEffect = "Coin_Appear_Effect";
    /// The flying trail; one copy is made.
    engine::Ref<engine::Object> trailEffect;
    /// Seconds of flight between coins.
    float coinTrailTravelTime = 0.25f;
    /// Height of the trail over its flight, by progress 0..1, as a share of 0.15 × the distance.
    engine::Curve trailArc;
    /// Play the sequence's own sound at every coin, rising in pitch.
    bool playSoundOnCoinCollect = true;
    /// Play "AllCoinsEffect" when the last coin is taken.
    bool playEffectOnLastCoin = true;
    /// The hidden prize; optional.
    engine::Ref<engine::Object> reward;
    /// Named effect played as the prize appears; empty for none.
    std::string rewardAppearEffect = "PrizeAppearEffect";
    /// Seconds of flight from the last coin to the prize.
    float rewardTrailTravelTime = 1.0f;
    TimerVariables timerSettings;
    CoinAutodestruct coinAutodestruct;

    void OnCreate() override;
    void OnUpdate() override;

    void OnActivate(int32_t id);
    void OnPickupCoin(int32_t id);
    void OnTimesUp(int32_t id);
    void StartTrailEffect(const glm::vec3& start, const glm::vec3& end, float travelTime);
    void UpdateTrailEffect();
    void TrailEffectEndReached();

    const std::vector<engine::Ref<engine::Object>>& Coins() const { return coins; }
    int32_t SequenceStep() const { return sequenceStep; }
    int32_t Counter() const { return counter; }
    bool TrailActive() const { return trailActive; }
    engine::Object* Trail() const { return trail_.Get(); }
    float LastPitch() const { return lastPitch_; }

    static void Describe(engine::TypeBuilder<TavoCoinSequence>& t);

  private:
    bool AllCollected() const { return !coins.empty() && counter >= static_cast<int32_t>(coins.size()); }
    void PlayEffect(const std::string& name, const glm::vec3& where);
    engine::Object* CoinsContainer();

    std::vector<engine::Ref<engine::Object>> coins;
    std::vector<bool> collected_;
    int32_t sequenceStep = 0;
    int32_t counter = 0;
    int32_t lastCoin_ = -1;
    bool activated = false;
    bool timedOut_ = false;
    bool trailActive = false;
    float trailDistance = 0.0f;
    float trailTravelTime = 0.0f;
    glm::vec3 trailStartPosition{0.0f};
    glm::vec3 trailEndPosition{0.0f};
    float pitchIncrease = 0.0f;
    float lastPitch_ = 0.0f;
    engine::Ref<engine::Object> trail_;
    engine::Ref<engine::AudioSource> sound_;
};

}  // namespace game
