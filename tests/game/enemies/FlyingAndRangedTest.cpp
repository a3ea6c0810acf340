// Flyers, cannons, projectiles, bombs and shockwaves, on the enemies' small world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "game/enemies/TavoBeeBehaviour.h"
#include "game/enemies/TavoBeeStomp.h"
#include "game/enemies/TavoBomb.h"
#include "game/enemies/TavoCannonShooter.h"
#include "game/enemies/TavoCannonTrackTarget.h"
#include "game/enemies/TavoFlyAroundBehaviour.h"
#include "game/enemies/TavoProjectile.h"
#include "game/enemies/TavoShockwave.h"
#include "game/enemies/TavoThrowerBehaviour.h"
#include "tests/game/enemies/EnemyTestStage.h"
#include "tests/support/MessageProbe.h"

namespace game::test {
namespace {

// Tests flyers, cannons, projectiles, bombs, shockwaves and throwers by calling directly what an
// animator, a trigger or the heroine would set off, then stepping the world and reading positions,
// timers and effects. Objects are built switched off, given their fields and then switched on, so
// that start-up sees the values a test chose; Flyer, BombAt and MakeCannon hand them back still
// off. Cannon extends the fixture with a pool of shots whose probes note when they are switched
// on. Time checks sit a little before and after the expected moment, since the world moves in 1/60
// s frames and 0.02 s physics steps.
class Ranged : public EnemyTest {
  protected:
    engine::Object* Flyer(const glm::vec3& at, const std::string& name = "Flyer") {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Nothing pulls the flyer down, so any change of height comes from the behaviour under
        // test.
        body->useGravity = false;
        // The origin is the underside, as the models have it.
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.4f;
        // The sphere spans 0.1 to 0.9 above the origin.
        sphere->center = {0.0f, 0.5f, 0.0f};
        return o;
    }
    // The catalogue's blast: a short-lived sphere tagged "Explosion".
    void ExplosionInCatalogue() {
        engine::Object* blast = world.CreateObject("ExplosionEffect", world.Find("Templates"));
        blast->SetTag("Explosion");
        auto* sphere = blast->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        // Wide enough to reach the second bomb of the chain test, which lies 1.5 away.
        sphere->radius = 2.0f;
        blast->SetActive(false);
        // Appended after the death effect from SetUp, which keeps index 0, the one
        // DeathEffectsPlayed reads.
        effectsManager->effectsNew.push_back({blast, 4});
    }
    engine::Object* BombAt(const glm::vec3& at, bool lit, const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        // Kinematic, so neither gravity nor a blast moves the bomb and distances stay as placed.
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        o->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        o->AddComponent<TavoBomb>()->isActive = lit;
        return o;
    }
};

TEST_F(Ranged, AStompingBeeDropsForHalfASecondOverAPitAndStopsOnGroundWithAPound) {
    struct Case {
        const char* what;
        float x;
        bool ground;
        float expectedY;  // where it hangs after the drop
        bool pound;
    };
    // Ground top at y = 2: the probe (radius 1, centred 1 above the bee) touches it as the bee
    // reaches it.
    const Case cases[] = {{"over a pit", 0.0f, false, 0.0f, false}, {"over ground", 20.0f, true, 2.0f, true}};
    std::vector<TavoBeeStomp*> stomps;
    std::vector<engine::Object*> pounds, bees;
    for (const Case& c : cases) {
        // The slab's top is at 1.5 + 0.5 = 2. It spans x from 17 to 23, well away from the bee
        // over the pit at x = 0.
        if (c.ground) Ground({c.x, 1.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
        engine::Object* bee = Flyer({c.x, 5.0f, 0.0f}, "StompBee");
        auto* stomp = bee->AddComponent<TavoBeeStomp>();
        engine::Object* pound = world.CreateObject("Pound", bee);
        stomp->poundEffect = pound;
        bee->SetActive(true);
        stomps.push_back(stomp);
        pounds.push_back(pound);
        bees.push_back(bee);
    }
    Frames(2);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(pounds[i]->ActiveSelf()) << "hidden on the first frame";
        stomps[i]->DoDrop();
    }
    // Twice the length of the drop, so both bees have finished however their drop ended.
    Seconds(1.0f);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_FALSE(stomps[i]->Dropping());
        // Over the pit the bee falls from 5 to 0 in half a second, about 10 units a second or 0.2
        // per physics step. The tolerance of 0.25 leaves room for one step more or less.
        EXPECT_NEAR(bees[i]->GetTransform().Position().y, cases[i].expectedY, 0.25f);
        EXPECT_EQ(pounds[i]->ActiveSelf(), cases[i].pound);
    }
    Seconds(0.5f);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(bees[i]->GetTransform().Position().y, cases[i].expectedY, 0.25f)
            << "hangs still after the drop";
}

TEST_F(Ranged, ABeeDivesBelowItselfAndWaitsOutItsCooldown) {
    engine::Object* bee = Flyer({0.0f, 4.0f, 0.0f}, "Bee");
    auto* b = bee->AddComponent<TavoBeeBehaviour>();
    bee->SetActive(true);
    PutHeroine({1.0f, 6.0f, 0.0f});
    Frames(1);
    b->PlayerIsClose();
    EXPECT_TRUE(b->DivePending());
    // The bee is at 4 and the heroine at 6, yet the target lies one unit below the bee, while x
    // still follows the heroine.
    EXPECT_NEAR(b->TargetPosition().y, 3.0f, 1e-4f) << "a heroine above still gets a dive downward";
    EXPECT_NEAR(b->TargetPosition().x, 1.0f, 1e-4f);
    // Moved to the other side, so a second accepted call would show as a target x near -2.
    PutHeroine({-2.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    b->PlayerIsClose();
    EXPECT_NEAR(b->TargetPosition().x, 1.0f, 1e-4f) << "a second call within the cool-down is ignored";
}

TEST_F(Ranged, ABeeWithoutAHeroineIgnoresHerAndAZeroBoxKeepsItsHeading) {
    world.Destroy(heroine);
    // The heroine must be gone before the bee is created, so that its start-up cannot find her.
    // The fixture's pointer to her must not be used after this.
    Frames(1);
    engine::Object* bee = Flyer({0.0f, 4.0f, 0.0f}, "Bee");
    // A quarter turn about the up axis takes the forward direction from +Z to +X, a heading that
    // differs from the default and would show a reset.
    bee->GetTransform().SetRotation(engine::AngleAxis(90.0f, engine::kUp));
    auto* b = bee->AddComponent<TavoFlyAroundBehaviour>();
    auto* diver = bee->AddComponent<TavoBeeBehaviour>();
    bee->SetActive(true);
    diver->PlayerIsClose();
    EXPECT_FALSE(diver->DivePending());
    // The default box is a point at the start: the way to it has no direction to turn to.
    b->TurnTowardTarget(100.0f);
    Frames(2);
    // A zero direction that got normalised would give NaN, which fails this check as well as a
    // wrong heading does.
    EXPECT_NEAR(glm::dot(bee->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
}

TEST_F(Ranged, PatrolConversionsHappenOnceNotOnEveryEnable) {
    engine::Object* fly = Flyer({10.0f, 2.0f, 0.0f});
    auto* f = fly->AddComponent<TavoFlyAroundBehaviour>();
    // A full size, stored as half extents: (4, 2, 6) becomes (2, 1, 3).
    f->patrolRange = {4.0f, 2.0f, 6.0f};
    f->patrolOffset = {0.0f, 1.0f, 0.0f};
    fly->SetActive(true);
    fly->SetActive(false);
    // The second enable is the point of the test. Converting again would halve the extents to (1,
    // 0.5, 1.5) and add the offset twice, putting the centre at y = 4 instead of 3.
    fly->SetActive(true);
    EXPECT_EQ(f->PatrolHalfExtents(), glm::vec3(2.0f, 1.0f, 3.0f));
    EXPECT_EQ(f->PatrolCentre(), glm::vec3(10.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(f->targetRadius, 2.25f);
    // The targets are random, but the bounds hold for any draw, so the loop adds coverage without
    // making the result depend on luck.
    for (int i = 0; i < 20; ++i) {
        f->RandomizeTargetPosition();
        const glm::vec3 d = glm::abs(f->TargetPosition() - f->PatrolCentre());
        EXPECT_LE(d.x, 2.0f);
        EXPECT_LE(d.y, 1.0f);
        EXPECT_LE(d.z, 3.0f);
    }
}

// Flies a fly-around as its animator's move state would, every physics step.
class MoveDriver : public engine::Component {
    ENGINE_COMPONENT(MoveDriver, engine::Component)
  public:
    // Must be set before the object is switched on, because the physics step uses it without a
    // null check.
    TavoFlyAroundBehaviour* flyer = nullptr;
    void OnPhysicsStep() override { flyer->DoMove(); }
    static void Describe(engine::TypeBuilder<MoveDriver>&) {}
};

TEST_F(Ranged, AFlyAroundStaysLevelAndClimbsNoFasterThanItsSpeed) {
    engine::Object* fly = Flyer({0.0f, 0.0f, 0.0f});
    auto* f = fly->AddComponent<TavoFlyAroundBehaviour>();
    f->moveSpeed = 2.0f;
    // Far longer than the test, so the flyer does not pick a new target by itself during the
    // measured second.
    f->maxTimeBetweenRelocations = 100.0f;
    fly->AddComponent<MoveDriver>()->flyer = f;
    fly->SetActive(true);
    // Given after activation, so it replaces whatever target start-up chose. It lies high and far
    // ahead, which would tilt a flyer that simply faced its target.
    f->SetTargetPosition({0.0f, 20.0f, 40.0f});
    Seconds(1.0f);
    EXPECT_NEAR(glm::dot(fly->GetTransform().Up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << "never pitches";
    const float climbed = fly->GetTransform().Position().y;
    // Speed 2 for one second gives a climb of at most 2; the extra 0.05 covers one physics step of
    // 0.04. The lower bound shows that it really climbs.
    EXPECT_GT(climbed, 1.5f);
    EXPECT_LE(climbed, 2.0f + 0.05f) << "at most moveSpeed per second";
}

class Cannon : public Ranged {
  protected:
    // Returns the shooter with its cannon still switched off. The pool entries all point to the
    // same switched-off ball, and the cannon makes its own copies from it.
    TavoCannonShooter* MakeCannon(int poolSize, int volley) {
        cannon = world.CreateObject("Cannon");
        cannon->SetActive(false);
        engine::Object* exit = world.CreateObject("Exit", cannon);
        // The cannon stays at the world origin, so this local point is also where shots start in
        // the world.
        exit->GetTransform().SetLocalPosition({0.0f, 1.0f, 1.0f});
        engine::Object* templ = world.CreateObject("Ball");
        templ->SetActive(false);
        templ->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* sphere = templ->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.2f;
        templ->AddComponent<TavoProjectile>()->duration = 0.0f;
        templ->AddComponent<tavo::test::MessageProbe>();  // notes when each shot is fired
        auto* shooter = cannon->AddComponent<TavoCannonShooter>();
        shooter->projectileExitPoint = exit;
        shooter->volleyAmount = volley;
        for (int i = 0; i < poolSize; ++i) shooter->projectilesArray.emplace_back(templ);
        return shooter;
    }
    // Firing switches a pool copy on, so its OnEnable times are its shot times. Call it after the
    // cannon has started, since it reads the copies and not the template.
    std::vector<double> Shots(const TavoCannonShooter& s, int i) {
        return s.PoolEntry(i)->GetComponent<tavo::test::MessageProbe>()->PhysicsTimes("OnEnable");
    }
    engine::Object* cannon = nullptr;
};

TEST_F(Cannon, AVolleyOfThreeFromAPoolOfTwoFiresOnTheVolleyClock) {
    TavoCannonShooter* s = MakeCannon(2, 3);
    cannon->SetActive(true);
    s->isActive = true;  // the heroine is in range from the start
    // Stops between the second volley's first shot at 8.0 s and its next at 8.5 s, so exactly four
    // shots are expected.
    Seconds(8.3f);
    // The entries are used in turn: 0, 1, 0, and the next volley goes on with 1.
    const std::vector<double> first = Shots(*s, 0), second = Shots(*s, 1);
    // Guards the indexing below, which would read past the end if a shot were missing.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The tolerance is smaller than one 0.02 s physics step, so a shot that is a single step early
    // or late fails.
    EXPECT_NEAR(first[0], 5.0, 0.005);
    EXPECT_NEAR(second[0], 5.5, 0.005);
    EXPECT_NEAR(first[1], 6.0, 0.005) << "the third shot reuses the first entry";
    // The volleys start 3 s apart: 5 + 3 = 8. Counted from the last shot at 6, this would be 9.
    EXPECT_NEAR(second[1], 8.0, 0.005) << "the next volley counts from the last volley, not the last shot";
    EXPECT_NE(s->PoolEntry(0), s->PoolEntry(1)) << "each entry is its own copy";
}

TEST_F(Cannon, OnActivateFiresAtOnceAndAnEmptyPoolFiresNothing) {
    TavoCannonShooter* s = MakeCannon(1, 1);
    s->triggerID = 7;
    s->projectilesArray.emplace_back();  // an empty entry
    cannon->SetActive(true);
    Frames(1);
    // A wrong id first, then the right one: the single shot counted below shows that 3 was ignored
    // and 7 fired.
    s->OnActivate(3);
    s->OnActivate(7);
    Frames(2);
    EXPECT_EQ(Shots(*s, 0).size(), 1u);
    const glm::vec3 p = s->PoolEntry(0)->GetTransform().Position();
    EXPECT_NEAR(p.z, 1.0f, 0.1f) << "leaves from the exit point";
    // The turn has moved on to the empty entry, so the first entry's count must stay at 1.
    s->OnActivate(7);
    Frames(2);  // the empty entry's turn: nothing, and no crash
    EXPECT_EQ(Shots(*s, 0).size(), 1u);

    engine::Object* empty = world.CreateObject("EmptyCannon");
    empty->SetActive(false);
    auto* none = empty->AddComponent<TavoCannonShooter>();
    empty->SetActive(true);
    // No pool and no exit point. There is nothing to assert: getting through the next frames
    // without a crash is the result.
    none->FireVolley();
    Frames(2);
}

TEST_F(Ranged, AProjectileTimesOutAfterItsDurationAndBurstsOnlyOnce) {
    // Created before the ball so that it hears everything the ball logs.
    engine::LogCapture log;
    engine::Object* ball = Flyer({0.0f, 1.0f, 0.0f}, "Ball");
    auto* p = ball->AddComponent<TavoProjectile>();
    p->speed = 2.0f;
    p->duration = 4.0f;
    ball->SetActive(true);
    Seconds(3.9f);
    EXPECT_TRUE(ball->ActiveSelf());
    // The ball flies along +Z at 2 units a second, so it is near 7.8 after 3.9 s.
    EXPECT_NEAR(ball->GetTransform().Position().z, 2.0f * 3.9f, 0.1f);
    Seconds(0.2f);
    EXPECT_FALSE(ball->ActiveSelf());
    // No effect was named, so the burst leaves a message instead, and finding exactly one shows
    // that the ball burst once.
    EXPECT_EQ(log.Count("no durationExceededEffect found for Ball"), 1);
}

TEST_F(Ranged, AProjectilePassesTheHeroineWhenToldAndNeverBurstsOnKnockback) {
    engine::Object* ball = Flyer({0.0f, 1.0f, -3.0f}, "Ball");
    ball->GetComponent<engine::SphereCollider>()->isTrigger = true;
    auto* p = ball->AddComponent<TavoProjectile>();
    p->speed = 6.0f;
    p->impactOnPlayer = false;
    // Borrows the death effect already in the catalogue, which lets DeathEffectsPlayed count the
    // burst.
    p->impactEffect = "EnemyDeathEffect";
    engine::Object* wave = world.CreateObject("Wave");
    wave->SetTag("Knockback");
    wave->GetTransform().SetPosition({0.0f, 1.0f, -1.5f});
    wave->AddComponent<engine::BoxCollider>()->isTrigger = true;
    PutHeroine({0.0f, 0.0f, 0.0f});
    Ground({0.0f, 1.0f, 4.0f}, {2.0f, 2.0f, 0.5f}, "Wall");
    ball->SetActive(true);
    // From z = -3 at speed 6 the ball is at 2.4 by now, past the knockback volume at -1.5 and the
    // heroine at 0. Its sphere reaches to 2.8, still short of the wall's face at 3.75.
    Seconds(0.9f);
    EXPECT_TRUE(ball->ActiveSelf()) << "through the knockback volume and the heroine";
    // The sphere touches the wall with its centre at 3.35, after about 1.06 s, so a total of 1.5 s
    // is ample.
    Seconds(0.6f);
    EXPECT_FALSE(ball->ActiveSelf()) << "burst on the wall";
    EXPECT_EQ(DeathEffectsPlayed(), 1);
}

TEST_F(Ranged, ABombBlinksFasterAndSetsItsNeighbourOffOneAndAHalfSecondsLater) {
    ExplosionInCatalogue();
    engine::Object* first = BombAt({0.0f, 0.5f, 0.0f}, true, "First");
    // Starts unlit, so the blast from the first bomb is what sets it going.
    engine::Object* second = BombAt({1.5f, 0.5f, 0.0f}, false, "Second");
    auto* b = first->GetComponent<TavoBomb>();
    first->SetActive(true);
    second->SetActive(true);
    Seconds(0.95f);
    EXPECT_EQ(b->Blinks(), 0);
    Seconds(0.1f);
    EXPECT_EQ(b->Blinks(), 1) << "first blink at 20 % of the fuse";
    // Then 20 % of the time left: 1.8, 2.44, 2.95, ... never under 0.1 s apart.
    Seconds(0.8f);
    EXPECT_EQ(b->Blinks(), 2);
    Seconds(3.0f);  // to 4.85 s
    EXPECT_TRUE(first->ActiveSelf());
    Seconds(0.25f);  // 5.1 s
    EXPECT_FALSE(first->ActiveSelf()) << "went off at 5 s";
    EXPECT_TRUE(second->ActiveSelf());
    // The blast comes at 5 s and the neighbour follows at 6.5, so the checks at 6.4 and 6.7
    // enclose that moment.
    Seconds(1.3f);  // 6.4 s
    EXPECT_TRUE(second->ActiveSelf());
    Seconds(0.3f);  // 6.7 s
    EXPECT_FALSE(second->ActiveSelf()) << "the neighbour went off 1.5 s after the blast reached it";
}

TEST_F(Ranged, AShockwaveGrowsOverItsDurationAndAZeroDurationFinishesAtOnce) {
    for (float duration : {3.0f, 0.0f}) {
        SCOPED_TRACE(duration);
        engine::Object* ring = world.CreateObject("Ring");
        ring->SetActive(false);
        auto* s = ring->AddComponent<TavoShockwave>();
        s->cullShockwave = false;
        // With a straight line from 0 to 1, half the duration means half the growth, which makes
        // the expected distance easy to work out.
        s->motionCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        s->duration = duration;
        for (int i = 0; i < 4; ++i) {
            engine::Object* side = world.CreateObject("Side", ring);
            side->AddComponent<engine::CapsuleCollider>()->isTrigger = true;
            s->colliderTransformsArray.emplace_back(side);
        }
        ring->SetActive(true);
        if (duration > 0.0f) {
            Seconds(1.5f);
            // The distance runs from 0.5 to 4, so halfway it is 0.5 + 1.75 = 2.25.
            EXPECT_NEAR(s->CurrentDistance(), 0.5f + 3.5f * 0.5f, 0.05f);
            EXPECT_NEAR(s->colliderTransformsArray[2]->GetTransform().LocalPosition().x, s->CurrentDistance(),
                        1e-4f);
            // The capsules lengthen as the ring widens so that the sides still meet: at distance
            // 2.25 the height is 5.5.
            EXPECT_NEAR(s->colliderTransformsArray[0]->GetComponent<engine::CapsuleCollider>()->height,
                        2.0f * s->CurrentDistance() + 1.0f, 1e-4f);
            Seconds(1.6f);
        } else {
            // A single frame has to finish the ring and leave it at full distance, with no
            // division by the zero duration spoiling the value.
            Frames(1);
        }
        EXPECT_FALSE(ring->ActiveSelf());
        EXPECT_NEAR(s->CurrentDistance(), 4.0f, 1e-4f);
    }
}

TEST_F(Ranged, AThrowerStartsOnItsStartPerchReusesALonePerchAndIgnoresASecondActivate) {
    engine::Object* thrower = world.CreateObject("Thrower");
    thrower->SetActive(false);
    auto* t = thrower->AddComponent<TavoThrowerBehaviour>();
    engine::Object* perch = world.CreateObject("Perch");
    perch->GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    t->waypoints.emplace_back(perch);
    t->startWaypoint = 5;  // out of range: kept inside the list
    t->jumpDuration = 1.0f;
    t->cannon = world.CreateObject("CannonStandIn");
    auto* log = t->cannon->AddComponent<MessageLog>();
    thrower->SetActive(true);
    // The list has one perch, so the start index 5 is brought down to 0.
    EXPECT_EQ(t->CurrentWaypoint(), 0);
    t->OnActivate(500);
    // Called by hand, as no animator is present. With one perch in the list, the hop has to lead
    // back to that same perch.
    t->Jump();  // the hop's animation event
    Seconds(1.1f);
    EXPECT_FALSE(t->Jumping());
    EXPECT_TRUE(t->LockedToWaypoint());
    EXPECT_NEAR(glm::distance(thrower->GetTransform().Position(), perch->GetTransform().Position()), 0.0f,
                1e-4f);
    t->OnActivate(500);
    t->LaunchProjectile();
    EXPECT_EQ(log->got, std::vector<std::string>{"OnActivate 666"});
    // A destroyed perch lets it go.
    world.Destroy(perch);
    Frames(2);
    EXPECT_FALSE(t->LockedToWaypoint());
}

TEST_F(Ranged, AKnockbackDuringAThrowLeavesOnlyTheRecoveryPending) {
    engine::Object* thrower = world.CreateObject("Thrower");
    thrower->SetActive(false);
    auto* t = thrower->AddComponent<TavoThrowerBehaviour>();
    t->active = true;
    // Equal ends make the random wait exactly 5 s, long enough that no hop comes due during the
    // 2.1 s stepped below.
    t->idleTime = {5.0f, 5.0f};
    t->cannon = world.CreateObject("CannonStandIn");
    thrower->SetActive(true);
    EXPECT_TRUE(t->IsInvoking("StartJump"));
    t->OnActivate(500);  // already active: nothing more
    t->LaunchProjectile();
    EXPECT_TRUE(t->IsInvoking("StartJump")) << "the next hop";
    engine::Object* blast = world.CreateObject("Blast");
    blast->SetTag("Knockback");
    auto* sphere = blast->AddComponent<engine::SphereCollider>();
    // Handed over directly because the thrower has no collider here; the handler gets the blast's
    // collider and, through it, the Knockback tag.
    t->OnTriggerEnter(*sphere);
    EXPECT_FALSE(t->IsInvoking("StartJump")) << "a knockback replaces what was pending";
    EXPECT_TRUE(t->IsInvoking("KnockbackRecovery"));
    // Long enough for the recovery to run and schedule the next hop, which is then still waiting
    // out its own 5 s.
    Seconds(2.1f);
    EXPECT_FALSE(t->IsInvoking("KnockbackRecovery"));
    EXPECT_TRUE(t->IsInvoking("StartJump")) << "one chain only";
}

}  // namespace
}  // namespace game::test
