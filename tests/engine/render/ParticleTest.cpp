/*
 * Checks the particle system by running it inside a real world and reading back counts, positions,
 * sizes and colours. The fixture builds each system on an inactive object, applies the test's
 * settings, then activates it, so automatic play starts from the finished settings. Tests then
 * advance the shared world in fixed frames, and one also drives the system by hand. Counts that
 * depend on an emission rate are mostly compared with a small tolerance, while bursts, caps and
 * cleared systems are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

class ParticleTest : public ::testing::Test {
  protected:
    // A system set up by `setup` before it is enabled (playOnAwake sees the settings).
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup, Object* parent = nullptr) {
        Object* o = world_.CreateObject("Effect", parent);
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        // Particles stay where they are born unless a test's setup, which runs next, gives them a
        // speed.
        ps->startSpeed = MinMax(0.0f);
        setup(*ps);
        o->SetActive(true);
        return ps;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.3 / 0.02 may come out just under 15 in
        // floats, and plain truncation would then run 14 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world_.Step(kFrame);
    }
    World world_;
};

TEST_F(ParticleTest, EmitsAtItsRateAndBurstsOnTime) {
    auto* steady = Make([](ParticleSystem& p) {
        p.emissionRate = 50;
        p.startLifetime = 10;
    });
    auto* bursts = Make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.startLifetime = 10;
        p.duration = 1;
        p.bursts = {{0.0f, 5}, {0.5f, 7}};
    });
    EXPECT_EQ(bursts->ParticleCount(), 5);  // the time-zero burst goes out as it starts
    Run(0.4f);
    EXPECT_EQ(bursts->ParticleCount(), 5);
    Run(0.2f);
    // At 0.6 s the burst at 0.5 has joined the first: 5 + 7 = 12, and none has reached its 10 s
    // lifetime.
    EXPECT_EQ(bursts->ParticleCount(), 12);
    Run(0.5f);  // into the second cycle: both bursts again at 1.0 and not 1.5 yet
    EXPECT_EQ(bursts->ParticleCount(), 17);
    EXPECT_NEAR(steady->ParticleCount(), 55, 2);  // 1.1 s at 50 per second
}

TEST_F(ParticleTest, ParticlesAgeMoveAndDie) {
    auto* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.bursts = {{0.0f, 20}};
        p.startLifetime = MinMax(0.5f, 1.0f);
        p.startSpeed = 2.0f;
        p.gravityModifier = 1.0f;
        // A cone with no angle and no radius sends each particle from the origin straight along
        // +Z, which makes the positions below predictable.
        p.shape = ParticleShape::Cone;
        p.shapeAngle = 0.0f;
        p.shapeRadius = 0.0f;
        p.simulationSpace = SimulationSpace::World;
    });
    ASSERT_EQ(ps->ParticleCount(), 20);
    // Shorter than the least lifetime of 0.5 s, so all 20 are still there to measure; the later
    // run to 1.1 s passes the longest, 1.0 s.
    Run(0.3f);
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(p.position.z, 0.6f, 0.05f);                   // 2 units/s along +Z
        // The exact fall is 0.441 units. Integrating in 0.02 s steps can miss that by about 0.03,
        // which the tolerance allows.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.09f, 0.05f);  // and falling
        EXPECT_NEAR(p.velocity.y, -9.81f * 0.3f, 0.05f);
    }
    Run(0.8f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, NonLoopingCycleEndsAndStopLetsParticlesFinish) {
    auto* once = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.emissionRate = 20;
        p.startLifetime = 0.3f;
    });
    EXPECT_TRUE(once->IsPlaying());
    // Emission ends at 0.5 s, but a particle born just before that lives until about 0.8 s; by 1.0
    // s all are gone.
    Run(0.6f);
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying());  // its last particles still live
    Run(0.4f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 0);

    auto* flame = Make([](ParticleSystem& p) {
        p.emissionRate = 100;
        p.startLifetime = 1.0f;
    });
    Run(0.2f);
    int alive = flame->ParticleCount();
    ASSERT_GT(alive, 10);
    flame->Stop();
    // Unlike a cycle that runs out by itself, an explicit stop ends playing at once even though
    // particles are still alive.
    EXPECT_FALSE(flame->IsPlaying());
    Run(0.2f);
    EXPECT_EQ(flame->ParticleCount(), alive);  // no new ones, old ones still there
    Run(1.0f);
    EXPECT_EQ(flame->ParticleCount(), 0);

    flame->Play();
    Run(0.1f);
    EXPECT_GT(flame->ParticleCount(), 0);
    // The plain Stop above left particles to finish; this form removes them immediately, with no
    // frame in between.
    flame->Stop(true, true);
    EXPECT_EQ(flame->ParticleCount(), 0);
}

TEST_F(ParticleTest, StopAndPlayReachChildSystems) {
    auto* parent = Make([](ParticleSystem& p) { p.startLifetime = 5; });
    auto* child = Make([](ParticleSystem& p) { p.startLifetime = 5; }, &parent->GetObject());
    Run(0.2f);
    parent->Stop(true, true);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 0);
    // Passing false starts the parent alone, while the call without arguments below reaches the
    // child as well.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
}

TEST_F(ParticleTest, TimeScaleZeroFreezesAllButUnscaledSystems) {
    auto* scaled = Make([](ParticleSystem& p) { p.startLifetime = 10; });
    auto* unscaled = Make([](ParticleSystem& p) {
        p.startLifetime = 10;
        p.useUnscaledTime = true;
    });
    world_.GetTime().SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_NEAR(unscaled->ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, SimulateAdvancesByHandAndHoldsTheSystem) {
    auto* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.startLifetime = 10;
        p.playOnAwake = false;
    });
    EXPECT_FALSE(ps->IsPlaying());
    ps->Simulate(1.0f);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    EXPECT_TRUE(ps->IsPaused());
    Run(1.0f);  // paused: frames do not move it
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    ps->Simulate(1.0f);  // without restarting
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    // The restart drops the 20 particles already there: 0.5 s at 10 per second gives 5, where
    // carrying on would give 25.
    ps->Simulate(0.5f, true, true);
    EXPECT_NEAR(ps->ParticleCount(), 5, 1);
    // Play resumes from the simulated state, so 5 held particles plus 0.5 s at 10 per second make
    // 10.
    ps->Play();
    Run(0.5f);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, LimitsAndRestartsOnReactivation) {
    auto* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 1e6f;  // a runaway setting costs no more than the cap
        p.maxParticles = 40;
        p.startLifetime = 10;
    });
    // The rate asks for 20000 particles in each 0.02 s frame, far beyond the cap of 40.
    Run(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 40);
    ps->GetObject().SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->maxParticles = 1000;
    ps->emissionRate = 10;
    ps->GetObject().SetActive(true);  // pooled effects come back playing from the start
    EXPECT_TRUE(ps->IsPlaying());
    // No frame has run since reactivation, so the cycle time must be exactly zero.
    EXPECT_FLOAT_EQ(ps->CycleTime(), 0.0f);
}

TEST_F(ParticleTest, OverLifetimeModulesAndBounds) {
    auto* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.bursts = {{0.0f, 1}};
        p.startLifetime = 1.0f;
        p.startSize = 2.0f;
        p.startColor = {1, 1, 1, 1};
        p.sizeOverLifetime = Curve::Linear(0, 1, 1, 0);
        p.colorOverLifetime.keys = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
        p.shape = ParticleShape::Box;
        p.shapeBoxSize = glm::vec3(0.0f);
    });
    // The burst went out at activation, while the emitter was still at the origin, so finding the
    // particle at x = 5 proves that it follows.
    ps->GetObject().GetTransform().SetPosition({5, 0, 0});
    Run(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const auto& p = ps->Particles()[0];
    // Halfway through its life the curve gives 0.5, and 2.0 * 0.5 = 1.0; the colour keys blend
    // halfway in the same way.
    EXPECT_NEAR(ps->CurrentSize(p), 1.0f, 0.05f);
    glm::vec4 c = ps->CurrentColor(p);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
    EXPECT_NEAR(c.a, 0.5f, 0.05f);
    // Local space: the particle follows its emitter.
    EXPECT_NEAR(ps->WorldPosition(p).x, 5.0f, 1e-4f);
    Bounds b = ps->Bounds();
    EXPECT_TRUE(b.Contains({5, 0, 0}));
    // The bounds must include the particle's drawn size, not just its centre point, which would
    // give a width of zero.
    EXPECT_NEAR(b.Size().x, ps->CurrentSize(p), 0.05f);
}

}  // namespace
}  // namespace engine
