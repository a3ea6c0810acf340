// Knockback pushes and deflections, and the eased turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "game/enemies/EnemyMessages.h"
#include "game/enemies/TavoEnemyKnockback.h"
#include "game/enemies/TavoEnemyTurn.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace game::test {
namespace {

// Checks how far a pushed enemy slides, where it stops and which way it then faces, and how a
// timed turn ends. A push starts either from a tagged trigger sphere overlapping the body or from
// a direct ApplyKnockback call; the tests then run time and read the transform. Where the heroine
// matters she is placed before the push, because pushes and deflections take their direction from
// her position. The turn tests need no heroine and start from a known yaw.
class Knockback : public EnemyTest {
  protected:
    TavoEnemyKnockback* Pushable(EnemyParts& e, float amount = 10.0f, float attenuation = 0.5f) {
        auto* k = e.body->AddComponent<TavoEnemyKnockback>();
        k->knockbackAmount = amount;
        k->knockbackAttenuation = attenuation;
        return k;
    }
    // The ground pound's blast: a tagged sphere switched on where she lands.
    void Blast(const glm::vec3& at, float radius = 2.0f) {
        engine::Object* blast = world.CreateObject("Blast");
        blast->SetTag("Knockback");
        blast->GetTransform().SetPosition(at);
        auto* sphere = blast->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = radius;
    }
};

TEST_F(Knockback, ABlastPushesTheEnemyAwayAndTurnsItToFaceHer) {
    EnemyParts e = Enemy({0.0f, 0.0f, 0.0f});
    TavoEnemyKnockback* k = Pushable(e);
    Go(e);
    PutHeroine({-3.0f, 0.0f, 0.0f});
    Frames(2);
    Blast({-1.5f, 0.5f, 0.0f});
    Seconds(1.0f);
    // 10 units per second halving every 0.02 s step: 0.2 x (1 + 1/2 + 1/4 + ...) = 0.4.
    const glm::vec3 p = e.body->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.4f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(e.body->GetTransform().Forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-3f);
    // Fifty halvings of 10 would still leave about 9e-15, so an exact zero needs the push to be
    // cut off, not just left to fade.
    EXPECT_EQ(k->KnockbackVelocity(), 0.0f);
}

TEST_F(Knockback, StraightFromAboveItGoesStraightBack) {
    EnemyParts e = Enemy({0.0f, 0.0f, 0.0f});
    e.body->GetTransform().SetRotation(engine::AngleAxis(90.0f, engine::kUp));  // facing +X
    Pushable(e);
    Go(e);
    // Straight overhead there is no horizontal offset to normalise, which could give NaN. The push
    // falls back to the body's own backward direction, here -X.
    PutHeroine({0.0f, 3.0f, 0.0f});
    Frames(1);
    e.body->GetComponent<TavoEnemyKnockback>()->ApplyKnockback();
    Seconds(0.5f);
    const glm::vec3 p = e.body->GetTransform().Position();
    ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_NEAR(p.x, -0.4f, 0.01f);
    EXPECT_NEAR(glm::dot(e.body->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f)
        << "heading kept";
}

TEST_F(Knockback, ABlastOnlyTheProximityVolumeFeelsDoesNotPush) {
    EnemyParts e = Enemy({0.0f, 0.0f, 0.0f});
    engine::Object* near = world.CreateObject("Proximity", e.body);
    auto* wide = near->AddComponent<engine::SphereCollider>();
    wide->isTrigger = true;
    wide->radius = 6.0f;
    Pushable(e);
    Go(e);
    Frames(1);
    // The sphere spans x from -6.5 to -3.5: inside the child's radius of 6, but well short of the
    // body at the origin.
    Blast({-5.0f, 0.5f, 0.0f}, 1.5f);
    Seconds(0.5f);
    EXPECT_NEAR(e.body->GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(Knockback, ADropCheckStopsThePushAtALedgeAndAKilledEnemyIsNotPushed) {
    Ground({0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    EnemyParts e = Enemy({0.0f, 0.0f, 0.0f});
    // The first step covers 40 x 0.02 = 0.8 and each later one 0.9 of the last, so the sum is 0.8
    // / (1 - 0.9) = 8, far past the edge at x = 1.
    TavoEnemyKnockback* k = Pushable(e, 40.0f, 0.9f);  // would slide 8 units
    k->dropCheck = true;
    k->dropCheckDistance = 0.3f;
    Go(e);
    PutHeroine({-3.0f, 0.0f, 0.0f});
    Frames(2);
    k->ApplyKnockback();
    Seconds(1.0f);
    const float x = e.body->GetTransform().Position().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 1.0f + 0.8f + 0.01f) << "stops within one step of the edge";

    e.body->SendMessage(enemy_messages::kEnemyWasKilled);
    Blast({x - 1.0f, 0.5f, 0.0f});
    Seconds(0.3f);
    // Compared exactly, since even one attenuated step would move it; the sphere's centre is only
    // about a unit away.
    EXPECT_EQ(e.body->GetTransform().Position().x, x);
}

// A projectile's deflection: where it ends up facing, for where the heroine stands.
struct DeflectCase {
    const char* name;
    glm::vec3 heroine;
    glm::vec3 facingAfter;
};

void PrintTo(const DeflectCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes WithParamInterface, not TestWithParam, because Knockback already brings in the
// testing::Test base.
class Deflect : public Knockback, public ::testing::WithParamInterface<DeflectCase> {};

TEST_P(Deflect, TurnsAwayFromHerOrBack) {
    EnemyParts e = Enemy({0.0f, 1.0f, 0.0f});  // flying along +Z
    TavoEnemyKnockback* k = Pushable(e);
    k->projectileDeflect = true;
    Go(e);
    PutHeroine(GetParam().heroine);
    Frames(1);
    k->ApplyDeflect();
    // Read with no frame run in between, so ApplyDeflect has to turn the body within the call
    // itself.
    const glm::vec3 forward = e.body->GetTransform().Forward();
    ASSERT_FALSE(std::isnan(forward.x));
    EXPECT_NEAR(glm::dot(forward, glm::normalize(GetParam().facingAfter)), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Projectile, Deflect,
    ::testing::Values(DeflectCase{"HeroineAhead", {0.0f, 1.0f, 3.0f}, {0.0f, 0.0f, -1.0f}},
                      DeflectCase{"HeroineToTheSide", {3.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                      DeflectCase{"HeroineOnIt", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                      DeflectCase{"HeroineStraightAbove", {0.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

class Turn : public EnemyTest {
  protected:
    // Starts at pitch 10 and yaw 30, so a lost pitch or a turn taken as an absolute angle shows up
    // in the result. No animator is added, hence animateTurn is off.
    TavoEnemyTurn* Turner(float turnTime) {
        engine::Object* body = world.CreateObject("Turner");
        body->GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
        auto* turn = body->AddComponent<TavoEnemyTurn>();
        turn->animateTurn = false;
        turn->turnTime = turnTime;
        return turn;
    }
    float Yaw(TavoEnemyTurn* t) { return t->GetTransform().EulerAngles().y; }
};

TEST_F(Turn, TurnsOverTurnTimeAndLandsExactlyOnTheTargetKeepingPitch) {
    TavoEnemyTurn* turn = Turner(1.0f);
    Frames(1);
    turn->StartTurn(180.0f);
    EXPECT_TRUE(turn->IsTurning());
    Seconds(0.5f);
    // Half way, at even speed; a half turn may go either way round.
    EXPECT_NEAR(std::fabs(engine::DeltaAngle(30.0f, Yaw(turn))), 90.0f, 4.0f);
    Seconds(0.6f);
    EXPECT_FALSE(turn->IsTurning());
    // The target is 30 + 180 = 210. The tight float comparison holds only if the last step lands
    // on the target instead of summing small increments.
    EXPECT_FLOAT_EQ(Yaw(turn), 210.0f);
    EXPECT_NEAR(turn->GetTransform().EulerAngles().x, 10.0f, 1e-3f);
}

TEST_F(Turn, ATurnTimeOfZeroSnaps) {
    TavoEnemyTurn* turn = Turner(0.0f);
    Frames(1);
    turn->StartTurn(-90.0f);
    // 30 - 90 = -60, which reads back as 300. No frame has run yet, so the snap happens inside
    // StartTurn.
    EXPECT_NEAR(Yaw(turn), 300.0f, 1e-3f);
    EXPECT_FALSE(turn->IsTurning());
    Frames(2);
    EXPECT_NEAR(Yaw(turn), 300.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
