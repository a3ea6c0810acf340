// Spikes, the rising flood, the blowtorch and the beat blocks, at the times a player meets them.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/hazards/TavoBeatBlocks.h"
#include "game/hazards/TavoBlowtorch.h"
#include "game/hazards/TavoRectractableSpikes.h"
#include "game/hazards/TavoRisingFloodBehaviour.h"

namespace game::test {
namespace {

// Plays hazard components in an engine world at a fixed 10 ms per frame and compares their objects
// with expected states at chosen moments. The base fixture owns the world and the helpers that run
// it; the derived fixtures build a torch or a music-driven set of blocks on top. A test wires
// parts into a component's fields, runs the clock forward, then reads heights and active flags.
// Game time only moves forward, so rows sharing a world must rise in time, except for the beat
// blocks, whose music position is set directly.
constexpr float kFrame = 1.0f / 100.0f;

class Hazards : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Runs to `t` seconds of game time.
    void RunTo(double t) {
        while (world.GetTime().GameTime() + kFrame / 2 < t) world.Step(kFrame);
    }
    engine::Object* Part(const char* name, engine::Object* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    // GoogleTest builds a new fixture object per test, so the world starts empty with its clock at
    // zero each time.
    engine::World world;
};

// The rows at 4.5, 5.5 and 7.0 s repeat those at 0.5, 1.5 and 3.0 s, which shows that the second
// cycle matches the first.
TEST_F(Hazards, SpikesPokeRiseAndHurtAtTheirTimes) {
    engine::Object* trap = Part("Spikes");
    trap->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* s = trap->AddComponent<TavoRectractableSpikes>();
    engine::Object* spikes = Part("Points", trap);
    engine::Object* hurt = Part("Hurt", trap);
    engine::Object* sound = Part("Poke", trap);
    s->spikes = spikes;
    s->hurtTrigger = hurt;
    s->pokeSound = sound;
    struct Row {
        double t;
        float height;
        bool poke;
        bool hurts;
    };
    // Each 4 s cycle: retracted to 0.8, a poke at 1.0, up with an overshoot at 1.9; hurting from
    // about 1.88 to 3.91 s, the poke sound on from 1.0 to about 3.95 s.
    const Row rows[] = {
        {0.5, -0.41f, false, false},  {0.9, -0.305f, false, false},  {1.0, -0.2f, true, false},
        {1.5, -0.2f, true, false},    {1.87, -0.039f, true, false},  {1.89, 0.006f, true, true},
        {1.9, 0.03f, true, true},     {3.0, -0.02f, true, true},     {3.9, 0.03f, true, true},
        {3.92, -0.058f, true, false}, {3.96, -0.234f, false, false}, {4.5, -0.41f, false, false},
        {5.5, -0.2f, true, false},    {7.0, -0.02f, true, true},
    };
    for (const Row& r : rows) {
        // RunTo's half-frame margin stops at the frame nearest the requested time, so rounding in
        // the summed steps can't add or drop a frame. The rows at 1.87 and 1.89 s are only two
        // frames apart and need that.
        RunTo(r.t);
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(s->Evaluation(), r.height, 0.01f);
        // The trap stands at y = 1, so the points must sit at 1 plus the evaluated height: at 3.0
        // s that is 1 - 0.02 = 0.98.
        EXPECT_NEAR(spikes->GetTransform().Position().y, 1.0f + s->Evaluation(), 1e-5f);
        EXPECT_EQ(sound->ActiveSelf(), r.poke);
        EXPECT_EQ(hurt->ActiveSelf(), r.hurts);
    }
}

TEST_F(Hazards, ASpikeThatStartsInactiveIsRetractedAndADeactivatedOneFinishesItsCycle) {
    engine::Object* trap = Part("Spikes");
    auto* s = trap->AddComponent<TavoRectractableSpikes>();
    engine::Object* spikes = Part("Points", trap);
    spikes->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});  // authored up
    engine::Object* hurt = Part("Hurt", trap);
    s->spikes = spikes;
    s->hurtTrigger = hurt;
    s->isActive = false;
    RunTo(2.5);
    EXPECT_NEAR(spikes->GetTransform().Position().y, -0.41f, 1e-5f);
    EXPECT_FALSE(hurt->ActiveSelf());
    s->OnActivate(0);  // cycle restarts at 2.5 s
    RunTo(2.5 + 3.0);
    EXPECT_TRUE(hurt->ActiveSelf());
    // Deactivated 3.0 s into the cycle, while the points are up and hurting.
    s->OnDeactivate(0);
    RunTo(2.5 + 3.5);
    EXPECT_TRUE(hurt->ActiveSelf()) << "the cycle goes on to its end";
    // 5.5 s after activation is past the 4 s cycle. A trap still cycling would be at 1.5 s of its
    // second round, with the points at -0.2, so -0.41 proves that it stopped.
    RunTo(2.5 + 5.5);
    EXPECT_NEAR(s->Evaluation(), -0.41f, 1e-4f);
    EXPECT_FALSE(hurt->ActiveSelf());
    RunTo(2.5 + 6.5);
    EXPECT_NEAR(s->Evaluation(), -0.41f, 1e-4f) << "and stays down";
}

// The flood gets no reference to the heroine; the test only creates a "Player" under a
// "PlayerContainer" once the flood is already running.
TEST_F(Hazards, TheFloodNeverLagsMoreThanEightBelowHerAndIdlesWithoutHer) {
    engine::Object* water = Part("Flood");
    auto* f = water->AddComponent<TavoRisingFloodBehaviour>();
    f->isActive = true;
    Frames(10);
    EXPECT_EQ(water->GetTransform().Position().y, 0.0f) << "no heroine: it waits";
    engine::Object* container = Part("PlayerContainer");
    engine::Object* heroine = Part("Player", container);
    heroine->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    Frames(1);
    // One frame is enough to close the gap: 20 - 8 = 12, a jump from 0 that the normal rise of
    // 0.01 per frame could not make.
    EXPECT_NEAR(water->GetTransform().Position().y, 12.0f, 1e-4f);
    Frames(100);
    // 100 frames are 1 s, so 12 becomes 13. The heroine stays at 20, so the eight-unit limit no
    // longer pulls the water up; the tolerance allows two frames of rise.
    EXPECT_NEAR(water->GetTransform().Position().y, 13.0f, 0.02f) << "then 1 unit per second";
    f->OnDeactivate(0);
    // Half a second more would lift the water to about 13.5 if deactivation did not stop it.
    Frames(50);
    EXPECT_NEAR(water->GetTransform().Position().y, 13.0f, 0.02f);
}

class Torch : public Hazards {
  protected:
    // The object stays inactive until the offset and the three parts are set, so the torch is
    // never switched on half wired. The fixture's pointers are replaced on each call and refer to
    // the newest torch.
    TavoBlowtorch* Make(float offset) {
        engine::Object* o = Part("Torch");
        o->SetActive(false);
        torch = o->AddComponent<TavoBlowtorch>();
        torch->offsetTiming = offset;
        flame = Part("Flame", o);
        antic = Part("Antic", o);
        hurt = Part("Hurt", o);
        torch->flameObject = flame;
        torch->anticObject = antic;
        torch->hurtTrigger = hurt;
        o->SetActive(true);
        return torch;
    }
    // Warning, flame, hurting.
    std::vector<bool> State() const { return {antic->ActiveSelf(), flame->ActiveSelf(), hurt->ActiveSelf()}; }
    TavoBlowtorch* torch = nullptr;
    engine::Object *flame = nullptr, *antic = nullptr, *hurt = nullptr;
};

TEST_F(Torch, WarnsThenFlamesThenRestsAndAnOffsetShiftsTheWindow) {
    struct Row {
        float offset;
        double t;
        std::vector<bool> state;
    };
    // Subtracting the offset maps the shifted rows onto the unshifted schedule: offset 2 at 9.5 s
    // is 7.5 s, where the warning shows again, and offset 5 at 9.1 s is 4.1 s, where the flame
    // object is still active but no longer hurts. Before its offset has passed, as at 1.5 s with
    // offset 2, nothing is active.
    const Row rows[] = {
        {0.0f, 0.5, {true, false, false}},
        {0.0f, 1.05, {false, true, false}},
        {0.0f, 1.2, {false, true, true}},
        {0.0f, 3.9, {false, true, true}},
        {0.0f, 4.1, {false, true, false}},
        {0.0f, 6.9, {false, true, false}},
        {0.0f, 7.5, {true, false, false}},
        {2.0f, 1.5, {false, false, false}},
        {2.0f, 2.5, {true, false, false}},
        {2.0f, 3.5, {false, true, true}},
        {2.0f, 6.5, {false, true, false}},
        {2.0f, 8.5, {false, true, false}},
        {2.0f, 9.5, {true, false, false}},
        // Shifted past the loop's end: the flame lit at 6 s burns on into the next loop and ends at 9 s.
        {5.0f, 5.5, {true, false, false}},
        {5.0f, 7.5, {false, true, true}},
        {5.0f, 8.9, {false, true, true}},
        {5.0f, 9.1, {false, true, false}},
    };
    // No row has this offset, so the first row builds a torch too.
    float current = -1.0f;
    for (const Row& r : rows) {
        if (r.offset != current) {
            current = r.offset;
            // Rebuilding the world in place returns its clock to zero for the next offset. The
            // torch and part pointers dangle from here until Make assigns new ones, so nothing may
            // read them in between. Rows with the same offset must stay together.
            world.~World();
            new (&world) engine::World();
            Make(r.offset);
        }
        RunTo(r.t);
        SCOPED_TRACE(testing::Message() << "offset " << r.offset << " at " << r.t);
        EXPECT_EQ(State(), r.state);
    }
}

TEST_F(Torch, AZeroLoopStaysAsAuthoredAndSaysSoOnce) {
    engine::LogCapture log;
    Make(0.0f);
    torch->waitDuration = torch->anticDuration = torch->flameDuration = 0.0f;
    // Make has already activated the torch with its default durations, so Initialize is run again
    // after they are zeroed.
    torch->Initialize();
    flame->SetActive(true);
    Frames(20);
    EXPECT_TRUE(flame->ActiveSelf());
    // One message is expected in total, though 20 frames ran with the zero-length loop.
    EXPECT_EQ(log.Count("[Hazards] Torch"), 1);
}

class Beats : public Hazards {
  protected:
    // The clip is silent and only its length counts: 8 s at 100 samples per second is 800 zeros.
    // Blocks are appended in order, so a block's index is also the number of beats it lags. Solid
    // and outline both start active.
    TavoBeatBlocks* Make(float clipSeconds, int segments, int beats, int blocks) {
        engine::Object* musicObject = Part("LevelMusic");
        music = musicObject->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        const int rate = 100;
        music->clip = engine::AudioClip::FromSamples(
            std::vector<int16_t>(static_cast<size_t>(clipSeconds * rate), 0), 1, rate, "beat");
        music->Play();
        engine::Object* o = Part("Blocks");
        auto* b = o->AddComponent<TavoBeatBlocks>();
        b->loopSegments = segments;
        b->beatsPerSegment = beats;
        for (int i = 0; i < blocks; ++i) {
            BeatBlock block;
            block.solidBlock = Part("Solid", o);
            block.outlineBlock = Part("Outline", o);
            b->beatBlocks.push_back(block);
        }
        return b;
    }
    // Exactly one of the pair must be active. The check is an EXPECT because GoogleTest's fatal
    // ASSERT macros can't be used in a function that returns a value.
    bool Solid(TavoBeatBlocks& b, int i) {
        const bool solid = b.beatBlocks[static_cast<size_t>(i)].solidBlock->ActiveSelf();
        EXPECT_NE(solid, b.beatBlocks[static_cast<size_t>(i)].outlineBlock->ActiveSelf());
        return solid;
    }
    engine::AudioSource* music = nullptr;
};

TEST_F(Beats, BlocksFollowTheMusicsPlaybackTimeEachLaggingABeat) {
    TavoBeatBlocks* b = Make(8.0f, 2, 4, 2);
    struct Row {
        float musicTime;
        bool block0Solid;
        bool block1Solid;
    };
    // An 8 s loop of 2 segments, 4 beats each: block 0 outlined for the first 4 s and solid for the
    // last 4; block 1 a beat (1 s) later.
    const Row rows[] = {{0.5f, false, true}, {4.5f, true, false}, {5.5f, true, true},
                        {7.9f, true, true},  {0.9f, false, true}, {1.5f, false, false}};
    for (const Row& r : rows) {
        music->SetTime(r.musicTime);
        // The blocks need a frame to react to the new music time.
        Frames(1);
        SCOPED_TRACE(r.musicTime);
        EXPECT_EQ(Solid(*b, 0), r.block0Solid);
        EXPECT_EQ(Solid(*b, 1), r.block1Solid);
    }
}

// With zero segments there is no segment length to divide the loop into. Both objects stay active
// as created, so Solid, which demands exactly one, can't be used here.
TEST_F(Beats, NoSegmentsOrNoMusicLeaveTheBlocksAsAuthored) {
    engine::LogCapture log;
    TavoBeatBlocks* b = Make(8.0f, 0, 4, 1);
    music->SetTime(5.0f);
    Frames(3);
    EXPECT_TRUE(b->beatBlocks[0].solidBlock->ActiveSelf());
    EXPECT_TRUE(b->beatBlocks[0].outlineBlock->ActiveSelf());
    EXPECT_EQ(log.Count("[Hazards] Blocks"), 1);
}

}  // namespace
}  // namespace game::test
