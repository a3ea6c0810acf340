// Coin sequences, gift boxes and coin splashes, in code-built worlds: the trail's timing, the
// prize, the time limit, and the fan of a splash.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Curve.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/collectibles/TavoCoinSequence.h"
#include "game/collectibles/TavoCoinSplash.h"
#include "game/collectibles/TavoGiftBox.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoTimerTrigger.h"
#include "game/platforms/TavoBlinkRenderer.h"

namespace game {
namespace {

// Checks on timing below allow 1.5 of these frames, about 25 ms, since a change is only noticed at
// a frame's end.
constexpr float kFrame = 1.0f / 60.0f;

// A sequence with its coins in a row along z, at 2, 4, 6 and so on, and the prize at z 12. The
// world holds the objects; the pointers only borrow them.
struct SequenceStage {
    engine::World world;
    engine::Object* sequenceObject = nullptr;
    TavoCoinSequence* sequence = nullptr;
    engine::Object* prize = nullptr;

    // A `timeLimit` of 0 leaves the timer unused, `travel` is the seconds between one coin and the
    // next, and `vanishing` turns on the coins' self-destruction.
    explicit SequenceStage(int coins, float timeLimit = 0.0f, float travel = 0.25f, bool vanishing = false) {
        TavoGlobalVariables::ResetToInitialValues();
        world.AddSystem<engine::PhysicsSystem>(world);
        auto* coin = world.CreateObject("CoinTemplate");
        coin->AddComponent<engine::SphereCollider>()->isTrigger = true;
        coin->SetActive(false);
        auto* trail = world.CreateObject("Trail");
        trail->SetActive(false);
        prize = world.CreateObject("Prize");
        prize->GetTransform().SetPosition({0, 2, 12});
        sequenceObject = world.CreateObject("Sequence");
        // Kept off while its fields are filled in, and switched on as the last act of the
        // constructor, so the component starts up with its complete settings. Tests read the coins
        // right after this, before any step.
        sequenceObject->SetActive(false);
        sequence = sequenceObject->AddComponent<TavoCoinSequence>();
        for (int i = 0; i < coins; ++i) {
            auto* at = world.CreateObject("At" + std::to_string(i));
            at->GetTransform().SetPosition({0, 0, 2.0f * static_cast<float>(i + 1)});
            sequence->coinPositions.emplace_back(at);
        }
        sequence->coinPrefab = coin;
        sequence->trailEffect = trail;
        sequence->coinTrailTravelTime = travel;
        sequence->reward = prize;
        sequence->trailArc = engine::Curve::Linear(0, 0, 1, 0);
        sequence->coinAutodestruct.autodestructCoins = vanishing;
        if (timeLimit > 0.0f) {
            sequence->timerSettings.useTimer = true;
            sequence->timerSettings.timeToTrigger = timeLimit;
            sequence->timerSettings.displayTimer = false;
        }
        sequenceObject->SetActive(true);
    }
    // `i` must be a valid index, since nothing here checks it.
    engine::Object* Coin(int i) const { return sequence->Coins()[static_cast<size_t>(i)].Get(); }
    double Now() const { return world.GetTime().GameTime(); }
    // Frames until `done` holds; the game time it first held, or -1.
    double TimeWhen(const std::function<bool()>& done, double limit = 5.0) {
        const double end = Now() + limit;
        while (Now() < end) {
            // Steps before asking, so a condition that already holds still costs one frame. A
            // condition that is never true turns this into a plain wait of `limit` seconds.
            world.Step(kFrame);
            if (done()) return Now();
        }
        return -1.0;
    }
};

TEST(CoinSequence, RevealsFourCoinsAQuarterSecondApartAndThePrizeASecondAfterTheLast) {
    SequenceStage s(4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.Coin(i)->ActiveSelf());
    EXPECT_FALSE(s.prize->ActiveSelf());
    s.sequence->OnActivate(17);  // any id starts it
    const double start = s.Now();
    for (int i = 0; i < 4; ++i) {
        const double shown = s.TimeWhen([&] { return s.Coin(i)->ActiveSelf(); });
        // Each coin appears when the trail reaches it, so the four are due at 0.25, 0.5, 0.75 and
        // 1.0 seconds after the start.
        EXPECT_NEAR(shown - start, 0.25 * (i + 1), 1.5 * kFrame) << "coin " << i;
    }
    s.sequence->OnActivate(17);  // only the first start counts
    for (int i : {0, 1, 2}) s.sequence->OnPickupCoin(i);
    EXPECT_FLOAT_EQ(s.sequence->LastPitch(), 1.5f) << "the third of four coins";
    s.sequence->OnPickupCoin(1);  // the same coin twice
    s.sequence->OnPickupCoin(4);  // not one of the sequence's
    s.sequence->OnPickupCoin(-1);
    // Valid indices are 0 to 3, so the repeat of 1 and the strangers 4 and -1 must leave the count
    // at the three coins really taken.
    EXPECT_EQ(s.sequence->Counter(), 3);
    s.world.Step(kFrame);
    EXPECT_FALSE(s.prize->ActiveSelf()) << "no prize for three coins";
    s.sequence->OnPickupCoin(3);
    const double last = s.Now();
    const double prize = s.TimeWhen([&] { return s.prize->ActiveSelf(); });
    EXPECT_NEAR(prize - last, 1.0, 1.5 * kFrame);
}

TEST(CoinSequence, RunningOutOfTimeHidesTheCoinsAndGivesNoPrize) {
    SequenceStage s(4, 2.0f);
    // Sent to the object rather than called on the sequence, so that the timer component beside it
    // hears the message too.
    s.sequenceObject->SendMessage("OnActivate", 0);  // starts the sequence and its timer
    s.TimeWhen([&] { return s.Coin(3)->ActiveSelf(); });
    for (int i : {0, 1, 2}) s.sequence->OnPickupCoin(i);
    // The fourth coin shows about one second in, so two more seconds lead well past the limit of
    // 2.
    s.TimeWhen([] { return false; }, 2.0);
    EXPECT_FALSE(s.sequenceObject->FindChild("CoinsContainer")->ActiveSelf());
    s.sequence->OnPickupCoin(3);  // too late
    // Longer than the one-second delay before a prize, so a prize wrongly earned by the late coin
    // would be showing by now.
    s.TimeWhen([] { return false; }, 1.5);
    EXPECT_FALSE(s.prize->ActiveSelf());
}

TEST(CoinSequence, AllCoinsInTimeStopTheTimerAndALateTimesUpTakesNothing) {
    SequenceStage s(2, 2.0f);
    s.sequenceObject->SendMessage("OnActivate", 0);
    s.TimeWhen([&] { return s.Coin(1)->ActiveSelf(); });
    s.sequence->OnPickupCoin(0);
    s.sequence->OnPickupCoin(1);
    // Checked with no step in between: taking the last coin must stop the timer within that very
    // call.
    EXPECT_FALSE(s.sequenceObject->GetComponent<TavoTimerTrigger>()->isActive);
    // Calls the handler directly, as if time ran out just after the last coin. The coins'
    // container must stay on and the pending prize must still come.
    s.sequence->OnTimesUp(0);
    EXPECT_TRUE(s.sequenceObject->FindChild("CoinsContainer")->ActiveSelf());
    // `TimeWhen` gives -1 if the prize never shows, which fails this comparison.
    EXPECT_GT(s.TimeWhen([&] { return s.prize->ActiveSelf(); }), 0.0);
}

TEST(CoinSequence, NoFlightTimeRevealsEverythingAtOnceAndNoCoinsDoesNothing) {
    SequenceStage s(3, 0.0f, 0.0f);
    s.sequence->OnActivate(0);
    // No step has been taken, so with a travel time of 0 the coins must be revealed inside
    // `OnActivate` itself.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.Coin(i)->ActiveSelf());
    SequenceStage none(0);
    none.sequence->OnActivate(0);
    none.world.Step(kFrame);
    EXPECT_FALSE(none.sequence->TrailActive());
    EXPECT_FALSE(none.prize->ActiveSelf());
}

TEST(CoinSequence, VanishingCoinsAllBlinkAndGoTogether) {
    SequenceStage s(4, 0.0f, 0.25f, true);
    s.sequence->OnActivate(0);
    const double firstShown = s.TimeWhen([&] { return s.Coin(0)->ActiveSelf(); });
    s.TimeWhen([&] { return s.Coin(3)->ActiveSelf(); });
    struct Moment {
        double after;
        bool blinking, standing;
    };
    // Times count from the first coin's appearance, and all four must change together: blinking
    // begins between 4.9 and 5.1 seconds and they vanish between 6.9 and 7.1. The fourth coin
    // appears 0.75 seconds after the first, so on a clock of its own it would not yet blink at
    // 5.1.
    for (Moment m : {Moment{4.9, false, true}, Moment{5.1, true, true}, Moment{6.9, true, true},
                     Moment{7.1, false, false}}) {
        // The wait can overshoot by up to one frame, about 0.017 seconds, which stays inside the
        // 0.1 margin on either side of each change.
        s.TimeWhen([&] { return s.Now() - firstShown >= m.after; }, 8.0);
        for (int i = 0; i < 4; ++i) {
            auto* blink = s.Coin(i)->GetComponent<TavoBlinkRenderer>();
            EXPECT_EQ(s.Coin(i)->ActiveSelf(), m.standing) << "coin " << i << " at " << m.after;
            if (m.standing) {
                EXPECT_EQ(blink->IsBlinking(), m.blinking) << "coin " << i << " at " << m.after;
            }
        }
    }
}

TEST(CoinSplash, AFanOfFourGoesOutAtQuarterTurnsAndFiresOnce) {
    engine::World world;
    world.AddSystem<engine::PhysicsSystem>(world);
    auto* coin = world.CreateObject("SplashCoin");
    coin->AddComponent<engine::SphereCollider>();
    coin->AddComponent<engine::Rigidbody>();
    coin->SetActive(false);
    auto* splashObject = world.CreateObject("Splash");
    splashObject->SetActive(false);
    auto* splash = splashObject->AddComponent<TavoCoinSplash>();
    // The same template four times. Later the entries are read for four different velocities, so
    // by then the list must hold separate coins.
    splash->objectsToSpawn = {coin, coin, coin, coin};
    splash->triggerID = 3;
    // Equal minimum and maximum leave nothing to chance: 5 outward and 2 upward for each coin.
    splash->horizontalVelocityMinMax = {5, 5};
    splash->verticalVelocityMinMax = {2, 2};
    splashObject->SetActive(true);
    ASSERT_EQ(splash->objectsToSpawn.size(), 4u);
    EXPECT_EQ(splash->objectsToSpawn[0]->Name(), "SplashCoin");
    // An id other than the splash's own 3 must not set it off.
    splash->OnActivate(2);
    EXPECT_FALSE(splash->HasActivated());
    splash->OnActivate(3);
    // A full turn shared by four coins gives steps of 90 degrees, starting at +z and turning
    // towards +x.
    const glm::vec3 expected[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 v =
            splash->objectsToSpawn[static_cast<size_t>(i)]->GetComponent<engine::Rigidbody>()->Velocity();
        // The upward part is dropped so that only the heading is compared; a distance of 0.02
        // between unit vectors is about one degree.
        glm::vec3 flat(v.x, 0, v.z);
        EXPECT_LT(glm::distance(glm::normalize(flat), expected[i]), 0.02f) << "coin " << i;
    }
    EXPECT_FLOAT_EQ(splash->SpawnAngle(), 360.0f);
    splash->OnActivate(3);
    EXPECT_FLOAT_EQ(splash->SpawnAngle(), 360.0f) << "fired once";

    auto* empty = world.CreateObject("EmptySplash")->AddComponent<TavoCoinSplash>();
    empty->OnActivate(0);  // nothing to throw, nothing breaks
    EXPECT_TRUE(empty->HasActivated());
}

TEST(GiftBox, OpensOnceWithOrWithoutAPrize) {
    engine::World world;
    auto* box = world.CreateObject("GiftBox");
    auto* prize = world.CreateObject("Prize", box);
    auto* gift = box->AddComponent<TavoGiftBox>();
    gift->reward = prize;
    // The first step gives the box its chance to hide the prize.
    world.Step(kFrame);
    EXPECT_FALSE(prize->ActiveSelf());
    gift->OpenGiftBox();
    EXPECT_TRUE(prize->ActiveSelf());
    // The box is switched off once opened, so a prize still parented to it would be hidden along
    // with it.
    EXPECT_EQ(prize->Parent(), nullptr) << "freed from the box";
    EXPECT_FALSE(box->ActiveSelf());
    // Hidden by hand, so that a second opening would give itself away by showing the prize again.
    prize->SetActive(false);
    gift->OpenGiftBox();
    EXPECT_FALSE(prize->ActiveSelf()) << "a box opens once";
    auto* empty = world.CreateObject("EmptyBox")->AddComponent<TavoGiftBox>();
    empty->OpenGiftBox();
    EXPECT_TRUE(empty->IsOpened());
}

}  // namespace
}  // namespace game
