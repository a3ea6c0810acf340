/*
 * Runs a coin row as a chain of trail flights. OnCreate builds the hidden coins, each with a
 * trigger that reports its index, plus the trail copy and the optional timer. OnActivate starts
 * the first flight, OnUpdate moves it, and TrailEffectEndReached reveals a coin and starts the
 * next flight. Pickups are counted apart from reveals; the last one launches a flight to the
 * prize, which the same arrival method then shows. A timeout sets a flag that stops both pickups
 * and arrivals.
 */
#include "game/collectibles/TavoCoinSequence.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/levelplay/TavoTimerTrigger.h"
#include "game/platforms/TavoBlinkRenderer.h"
#include "game/platforms/TavoDestroyDelay.h"
#include "game/triggers/TavoEnterExitTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

namespace {

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// The coin's visible body: "Coin_Object" when the coin names one, else its first renderer.
engine::Renderer* CoinRenderer(engine::Object& coin) {
    if (engine::Object* body = coin.FindChild("Coin_Object")) {
        if (auto* r = body->GetComponentInChildren<engine::Renderer>(true)) return r;
    }
    return coin.GetComponentInChildren<engine::Renderer>(true);
}

}  // namespace

void TavoCoinSequence::Describe(engine::TypeBuilder<TavoCoinSequence>& t) {
    t.Field("coinPositions", &TavoCoinSequence::coinPositions);
    t.Field("coinPrefab", &TavoCoinSequence::coinPrefab);
    t.Field("coinAppearEffect", &TavoCoinSequence::coinAppearEffect);
    t.Field("trailEffect", &TavoCoinSequence::trailEffect);
    t.Field("coinTrailTravelTime", &TavoCoinSequence::coinTrailTravelTime);
    t.Field("trailArc", &TavoCoinSequence::trailArc);
    t.Field("playSoundOnCoinCollect", &TavoCoinSequence::playSoundOnCoinCollect);
    t.Field("playEffectOnLastCoin", &TavoCoinSequence::playEffectOnLastCoin);
    t.Field("reward", &TavoCoinSequence::reward);
    t.Field("rewardAppearEffect", &TavoCoinSequence::rewardAppearEffect);
    t.Field("rewardTrailTravelTime", &TavoCoinSequence::rewardTrailTravelTime);
    t.Field("timerSettings", &TavoCoinSequence::timerSettings);
    t.Field("coinAutodestruct", &TavoCoinSequence::coinAutodestruct);
    t.Message("OnActivate", &TavoCoinSequence::OnActivate);
    t.Message("OnPickupCoin", &TavoCoinSequence::OnPickupCoin);
    t.Message("OnTimesUp", &TavoCoinSequence::OnTimesUp);
    t.Message("UpdateTrailEffect", &TavoCoinSequence::UpdateTrailEffect);
    t.Message("TrailEffectEndReached", &TavoCoinSequence::TrailEffectEndReached);
}

// Looks the child up by name before making one, so a container already placed under the sequence
// is used as it is.
engine::Object* TavoCoinSequence::CoinsContainer() {
    engine::Object* container = GetObject().FindChild("CoinsContainer");
    if (!container) container = GetWorld().CreateObject("CoinsContainer", &GetObject());
    return container;
}

void TavoCoinSequence::OnCreate() {
    engine::World& world = GetWorld();
    if (engine::Object* prize = reward.Get()) prize->SetActive(false);
    if (engine::Object* templ = trailEffect.Get()) {
        // The origin is only a placeholder; StartTrailEffect moves the copy to the start of its
        // flight before showing it.
        engine::Object* copy = world.Instantiate(*templ, glm::vec3(0.0f), kNoRotation);
        copy->SetActive(false);
        trail_ = copy;
    }

    engine::Object* container = CoinsContainer();
    engine::Object* prefab = coinPrefab.Get();
    for (size_t i = 0; prefab && i < coinPositions.size(); ++i) {
        engine::Object* at = coinPositions[i].Get();
        // Empty positions are skipped, and the ids below come from coins.size() rather than i, so
        // an id is always an index into coins: positions A, empty, C give ids 0 and 1.
        if (!at) continue;
        const engine::Transform& t = at->GetTransform();
        engine::Object* coin = world.Instantiate(*prefab, t.Position(), t.Rotation(), container);
        auto* report = coin->AddComponent<TavoEnterExitTrigger>();
        report->target = {&GetObject()};
        report->targetID = {static_cast<int32_t>(coins.size())};
        report->onEnterMessage = "OnPickupCoin";
        report->onExitMessage.clear();
        if (coinAutodestruct.autodestructCoins) {
            // Counted from each coin's reveal and shortened by its place in the row, so every coin
            // left standing blinks, and goes, at the same moment.
            const float lifetime =
                coinAutodestruct.autodestructTime - static_cast<float>(coins.size()) * coinTrailTravelTime;
            // With the default times, the fourth coin gets 7 - 3 × 0.25 = 6.25 seconds and starts
            // blinking after 4.25. It is revealed about 0.75 seconds after the first coin, so both
            // go at about 7.
            auto* blink = coin->AddComponent<TavoBlinkRenderer>();
            blink->blinkRenderer = CoinRenderer(*coin);
            blink->blinkDelay = lifetime - coinAutodestruct.blinkTime;
            blink->blinkInterval = 5;
            blink->blinkFrames = 3;
            auto* vanish = coin->AddComponent<TavoDestroyDelay>();
            vanish->waitTime = lifetime;
            vanish->onlyDisableObject = true;
        }
        // Hidden only after its trigger and timed components are in place; TrailEffectEndReached
        // switches it on.
        coin->SetActive(false);
        coins.emplace_back(coin);
    }
    // One flag per coin, sized after the loop because skipped positions make the row shorter than
    // coinPositions.
    collected_.assign(coins.size(), false);

    // The timer sits on this same object and reports back with "OnTimesUp"; its triggerID is the
    // id OnPickupCoin sends with kOnDeactivate once the row is complete.
    if (timerSettings.useTimer) {
        auto* timer = GetObject().AddComponent<TavoTimerTrigger>();
        timer->target = {&GetObject()};
        timer->targetID = {0};
        timer->activationMessage = "OnTimesUp";
        timer->triggerID = kTriggerIdCoinSequenceDone;
        timer->timeToTrigger = timerSettings.timeToTrigger;
        timer->displayTimer = timerSettings.displayTimer;
        timer->playSounds = timerSettings.playSounds;
    }
    if (playSoundOnCoinCollect) {
        sound_ = GetComponent<engine::AudioSource>();
        // Spreads a rise of 1.0 over the row, with a guard against dividing by zero: four coins
        // give steps of 0.25, so the chime plays at 1, 1.25, 1.5 and 1.75.
        pitchIncrease = coins.empty() ? 0.0f : 1.0f / static_cast<float>(coins.size());
    }
}

void TavoCoinSequence::OnActivate(int32_t /*id*/) {
    // Any id starts it, once; a sequence without coins has nothing to reveal.
    if (activated || coins.empty()) return;
    activated = true;
    // Only the first flight starts here; each arrival starts the one after it.
    if (engine::Object* first = coins[0].Get())
        StartTrailEffect(GetTransform().Position(), first->GetTransform().Position(), coinTrailTravelTime);
}

// Sets the whole flight state before the check for a zero travel time, because that check can end
// the flight inside this call. TrailEffectEndReached may then call back here for the next coin, so
// a row with no travel time is revealed in a single nested run.
void TavoCoinSequence::StartTrailEffect(const glm::vec3& start, const glm::vec3& end, float travelTime) {
    trailStartPosition = start;
    trailEndPosition = end;
    trailTravelTime = travelTime;
    trailDistance = 0.0f;
    trailActive = true;
    if (engine::Object* trail = trail_.Get()) {
        trail->GetTransform().SetPosition(start);
        trail->SetActive(true);
    }
    // No flight time: it arrives at once, rather than never.
    if (travelTime <= 0.0f) TrailEffectEndReached();
}

void TavoCoinSequence::OnUpdate() {
    if (trailActive) UpdateTrailEffect();
}

void TavoCoinSequence::UpdateTrailEffect() {
    // Progress is a share of the flight, not a length: with a travel time of 0.25, a frame of 0.02
    // seconds adds 0.08. StartTrailEffect ends flights without travel time itself, which keeps
    // OnUpdate from dividing by zero here.
    trailDistance += GetWorld().GetTime().DeltaTime() / trailTravelTime;
    // Clamped so that a long last frame cannot carry the trail past its end point.
    const float s = std::min(trailDistance, 1.0f);
    glm::vec3 p = glm::mix(trailStartPosition, trailEndPosition, s);
    // The lift grows with the length of the flight: an arc value of 1 over a distance of 4 raises
    // the trail by 0.6.
    p.y += trailArc.Evaluate(trailDistance) * glm::distance(trailStartPosition, trailEndPosition) * 0.15f;
    if (engine::Object* trail = trail_.Get()) trail->GetTransform().SetPosition(p);
    if (trailDistance >= 1.0f) TrailEffectEndReached();
}

// Serves both kinds of flight: while sequenceStep is below the number of coins an arrival reveals
// a coin, and after that it can only be the prize flight.
void TavoCoinSequence::TrailEffectEndReached() {
    // Cleared first, since StartTrailEffect further down may set it again for the next flight.
    trailActive = false;
    if (engine::Object* trail = trail_.Get()) trail->SetActive(false);
    if (timedOut_) return;
    const auto total = static_cast<int32_t>(coins.size());
    if (sequenceStep < total) {
        engine::Object* coin = coins[static_cast<size_t>(sequenceStep)].Get();
        // Advanced before the next flight starts, because a flight without travel time re-enters
        // this method at once and must find the following coin.
        ++sequenceStep;
        if (coin) {
            coin->SetActive(true);
            PlayEffect(coinAppearEffect, coin->GetTransform().Position());
        }
        if (sequenceStep < total && coin) {
            if (engine::Object* next = coins[static_cast<size_t>(sequenceStep)].Get())
                StartTrailEffect(coin->GetTransform().Position(), next->GetTransform().Position(),
                                 coinTrailTravelTime);
        }
        return;
    }
    // The prize trail has arrived.
    if (AllCollected()) {
        if (engine::Object* prize = reward.Get()) {
            prize->SetActive(true);
            PlayEffect(rewardAppearEffect, prize->GetTransform().Position());
        }
    }
}

// Marks the coin, plays the chime and counts the pickup. When the count reaches the size of the
// row, it launches the prize flight from the coin just taken and tells the timer to stop.
void TavoCoinSequence::OnPickupCoin(int32_t id) {
    // Only the sequence's own coins, each once: a stray id must not buy the prize.
    if (id < 0 || static_cast<size_t>(id) >= coins.size() || collected_[static_cast<size_t>(id)] || timedOut_)
        return;
    collected_[static_cast<size_t>(id)] = true;
    if (playSoundOnCoinCollect) {
        // Uses the count before this pickup is added, so the first coin plays at the plain pitch
        // of 1.
        lastPitch_ = 1.0f + pitchIncrease * static_cast<float>(counter);
        if (engine::AudioSource* sound = sound_.Get()) {
            sound->pitch = lastPitch_;
            sound->Stop();
            sound->Play();
        }
    }
    lastCoin_ = id;
    ++counter;
    if (!AllCollected()) return;
    engine::Object* last = coins[static_cast<size_t>(id)].Get();
    // Falls back to the sequence's own position when the coin object no longer exists.
    const glm::vec3 from = last ? last->GetTransform().Position() : GetTransform().Position();
    if (playEffectOnLastCoin) PlayEffect("AllCoinsEffect", from);
    if (engine::Object* prize = reward.Get())
        StartTrailEffect(from, prize->GetTransform().Position(), rewardTrailTravelTime);
    if (timerSettings.useTimer)
        GetObject().SendMessage(kOnDeactivate, kTriggerIdCoinSequenceDone, engine::Receiver::Optional);
}

void TavoCoinSequence::OnTimesUp(int32_t /*id*/) {
    // Covers a timer that still fires after the last pickup, for instance while the prize trail is
    // in flight.
    if (AllCollected()) return;  // too late to take anything away
    // From here on OnPickupCoin ignores pickups and TrailEffectEndReached returns before revealing
    // anything.
    timedOut_ = true;
    trailActive = false;
    // Switching off the container hides the whole row at once, since the coins are its children.
    // The plain lookup avoids making a container just to hide it.
    if (engine::Object* container = GetObject().FindChild("CoinsContainer")) container->SetActive(false);
    if (engine::Object* trail = trail_.Get()) trail->SetActive(false);
}

// An empty name or a level without an effects manager means no effect, and the sequence carries on
// regardless.
void TavoCoinSequence::PlayEffect(const std::string& name, const glm::vec3& where) {
    if (name.empty()) return;
    if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(GetWorld()))
        effects->PlayEffectAtLocation(name, where, kNoRotation);
}

}  // namespace game
