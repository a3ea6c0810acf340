/*
 * Plays sine tones through AudioSource on a loopback device and judges the mixed samples by level,
 * peak and frequency. LoopbackWorld steps the world and renders the matching number of frames, so
 * what a test changes between runs is heard in the next stretch. Many measurements skip the start
 * of the output to leave the onset of the sound out. The master volume belongs to AudioListener as
 * a whole and not to a world, so the test that changes it puts it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

TEST(AudioLoopback, PitchScalesTheFrequency) {
    const std::pair<float, float> cases[] = {{1.0f, 440.0f}, {1.5f, 660.0f}, {0.5f, 220.0f}};
    for (auto [pitch, expected] : cases) {
        SCOPED_TRACE(pitch);
        LoopbackWorld w;
        ASSERT_NE(w.device, nullptr);
        // Two seconds of tone last about 1.33 s at the highest pitch used, so the one-second run
        // never reaches the end of the clip.
        AudioSource* s = w.Source(SineClip(440.0f, 2.0f));
        s->pitch = pitch;
        s->Play();
        std::vector<float> out = w.Run(1.0f);
        // Counting crossings over 0.9 s is good to about one cycle, 1.1 Hz.
        EXPECT_NEAR(Frequency(Channel(out, 0, kRate / 10)), expected, 2.0f);
    }
}

TEST(AudioLoopback, VolumeMasterVolumeAndMuteScaleTheLevel) {
    struct Case {
        const char* name;
        float volume, master;
        bool ignoreMaster, mute;
        float ratio;  // to the level at full volume
    };
    const Case cases[] = {{"half volume", 0.5f, 1.0f, false, false, 0.5f},
                          {"half master", 1.0f, 0.5f, false, false, 0.5f},
                          {"music ignores the master", 0.5f, 0.0f, true, false, 0.5f},
                          {"master at zero", 1.0f, 0.0f, false, false, 0.0f},
                          {"muted", 1.0f, 1.0f, false, true, 0.0f}};
    // Builds a new world per call, so no case inherits a source or a playing sound from the one
    // before.
    auto level = [](float volume, float master, bool ignoreMaster, bool mute) {
        LoopbackWorld w;
        AudioListener::SetMasterVolume(master);
        AudioSource* s = w.Source(SineClip(440.0f, 1.0f));
        s->volume = volume;
        s->ignoreListenerVolume = ignoreMaster;
        s->mute = mute;
        s->Play();
        std::vector<float> out = w.Run(0.3f);
        // Master volume outlives this world, so leaving it changed would also scale the next
        // measurement and later tests.
        AudioListener::SetMasterVolume(1.0f);
        return Rms(Channel(out, 0, kRate / 10));
    };
    // The level at full volume is the divisor for every case, so the test stops here if nothing is
    // heard. Comparing ratios avoids having to know the absolute level the mixer gives a mono
    // source.
    const float full = level(1.0f, 1.0f, false, false);
    ASSERT_GT(full, 0.05f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(level(c.volume, c.master, c.ignoreMaster, c.mute) / full, c.ratio, 0.02f);
    }
}

TEST(AudioLoopback, StopAndTheEndOfAClipGiveSilence) {
    LoopbackWorld w;
    AudioSource* s = w.Source(SineClip(440.0f, 0.25f));
    s->Play();
    EXPECT_GT(Peak(w.Run(0.1f)), 0.1f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_LT(Peak(w.Run(0.1f)), 1e-4f);

    s->Play();
    w.Run(0.35f);  // past its 0.25 s
    // Nobody called Stop this time; the source must notice by itself that the clip has run out.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_LT(Peak(w.Run(0.1f)), 1e-4f);
}

TEST(AudioLoopback, PauseHoldsThePlace) {
    LoopbackWorld w;
    AudioSource* s = w.Source(SineClip(440.0f, 2.0f));
    s->Play();
    w.Run(0.5f);
    s->Pause();
    float at = s->Time();
    EXPECT_NEAR(at, 0.5f, 0.05f);
    EXPECT_LT(Peak(w.Run(0.2f)), 1e-4f);
    // Compared almost exactly, since a paused source must not creep forward while the world goes
    // on stepping.
    EXPECT_FLOAT_EQ(s->Time(), at);
    s->UnPause();
    EXPECT_GT(Peak(w.Run(0.1f)), 0.1f);
    EXPECT_NEAR(s->Time(), at + 0.1f, 0.05f);
    // Seeks while playing, and the sound goes on from the new place: 1.5 + 0.1 = 1.6.
    s->SetTime(1.5f);
    w.Run(0.1f);
    EXPECT_NEAR(s->Time(), 1.6f, 0.05f);
}

TEST(AudioLoopback, AVolumeRampFadesTheMusicOut) {
    LoopbackWorld w;
    AudioSource* music = w.Source(SineClip(330.0f, 0.5f, true));
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->Play();
    // Fade from 1 to 0 over a second, frame by frame, as a music handler would.
    std::vector<float> out = w.Run(1.2f, [&](float t) { music->volume = std::max(0.0f, 1.0f - t); });
    std::vector<float> left = Channel(out, 0);
    float previous = 1e9f;
    // Five windows of 0.2 s, 9600 frames each, cover the one-second ramp. Their average volumes
    // are about 0.9, 0.7, 0.5, 0.3 and 0.1, so each must be quieter than the last.
    for (int window = 0; window < 5; ++window) {
        size_t from = static_cast<size_t>(window) * kRate / 5;
        std::vector<float> part(left.begin() + static_cast<long>(from),
                                left.begin() + static_cast<long>(from + kRate / 5));
        float level = Rms(part);
        EXPECT_LT(level, previous) << "window " << window;
        previous = level;
    }
    EXPECT_LT(Rms(Channel(out, 0, kRate * 105 / 100)), 1e-3f);  // silent once the ramp is down
    // Volume zero is not a stop: the looping source still counts as playing.
    EXPECT_TRUE(music->IsPlaying());
}

TEST(AudioLoopback, ALoopingStreamPlaysOnPastItsLength) {
    LoopbackWorld w;
    AudioClipHandle clip = SineClip(440.0f, 0.4f, true);  // a few stream buffers long
    AudioSource* music = w.Source(clip);
    music->loop = true;
    music->Play();
    std::vector<float> out = w.Run(1.5f);
    EXPECT_TRUE(music->IsPlaying());
    // Time is the place within the clip, not the total played, so it stays under 0.4 s after 1.5 s
    // of looping.
    EXPECT_LT(music->Time(), clip->Length());
    std::vector<float> late = Channel(out, 0, kRate * 13 / 10);
    EXPECT_NEAR(Frequency(late), 440.0f, 5.0f);
    // Compares two stretches of 0.2 s, one from the first pass and one from the fourth. A gap or a
    // doubled buffer where the loop joins would change the level.
    EXPECT_NEAR(Rms(late), Rms(Channel(out, 0, kRate / 10, kRate * 3 / 10)), 0.01f);

    // Without loop it ends with its last buffer.
    music->loop = false;
    music->Play();
    // Leaves room for one full pass of the 0.4 s clip and some silence after it.
    w.Run(0.6f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_LT(Peak(w.Run(0.1f)), 1e-4f);
}

TEST(AudioLoopback, OneShotsMixOverTheClipAndStopWithIt) {
    LoopbackWorld w;
    AudioSource* s = w.Source(SineClip(440.0f, 2.0f));
    s->volume = 0.5f;
    s->Play();
    float alone = Rms(Channel(w.Run(0.2f), 0, kRate / 20));
    s->PlayOneShot(SineClip(880.0f, 1.0f), 1.0f);
    float together = Rms(Channel(w.Run(0.2f), 0, kRate / 20));
    // Two tones of different pitch and equal level have about 1.41 times the RMS of one, so 1.3
    // proves that both are heard.
    EXPECT_GT(together, alone * 1.3f);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    // The one-shot had about 0.8 s left to play, so silence here shows that Stop ended it along
    // with the clip.
    EXPECT_LT(Peak(w.Run(0.1f)), 1e-4f);
}

TEST(AudioLoopback, ThreeDSoundsFadeWithDistanceAndPan) {
    LoopbackWorld w;
    Object* ears = w.world.CreateObject("Ears");
    ears->AddComponent<AudioListener>();
    AudioSource* s = w.Source(SineClip(440.0f, 2.0f));
    s->spatialBlend = 1.0f;
    s->minDistance = 1.0f;
    s->maxDistance = 10.0f;
    s->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});  // to the right of a listener facing +Z
    s->Play();
    std::vector<float> out = w.Run(0.2f);
    EXPECT_NEAR(s->EffectiveGain(), 0.25f, 1e-4);  // minDistance / distance
    EXPECT_GT(Rms(Channel(out, 1, kRate / 20)), 2.0f * Rms(Channel(out, 0, kRate / 20)));

    // Turned round, the sound is on the left.
    ears->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    out = w.Run(0.2f);
    EXPECT_GT(Rms(Channel(out, 0, kRate / 20)), 2.0f * Rms(Channel(out, 1, kRate / 20)));

    // The source stays 4 units away for all three cases. The blend mixes between a gain of 1 and
    // the distance gain, so a half blend of 0.25 gives 0.625.
    const std::tuple<AudioRolloff, float, float> cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 0.625f},  // half 3D: 1 + (0.25 - 1) / 2
        {AudioRolloff::Linear, 1.0f, 2.0f / 3.0f},  // 1 - (4 - 1) / (10 - 1)
        {AudioRolloff::Linear, 0.0f, 1.0f},         // 2D ignores distance
    };
    for (auto [rolloff, blend, expected] : cases) {
        s->rolloff = rolloff;
        s->spatialBlend = blend;
        // One frame is stepped before the gain is read, so that the new rolloff and blend have
        // been taken up.
        w.Run(1.0f / 60.0f);
        EXPECT_NEAR(s->EffectiveGain(), expected, 1e-3);
    }
}

TEST(AudioLoopback, ACaveZoneAddsATail) {
    auto tail = [](ReverbPreset preset, bool zoneEnabled) {
        LoopbackWorld w;
        // An RMS is never negative, so -1 can stand for a device without effects. The skip itself
        // has to happen in the test body, because GTEST_SKIP returns from the function it is in
        // and this lambda returns a float.
        if (!w.device->HasEfx()) return -1.0f;
        w.world.CreateObject("Ears")->AddComponent<AudioListener>();
        auto* zone = w.world.CreateObject("Cave")->AddComponent<AudioReverbZone>();
        zone->preset = preset;
        zone->SetEnabled(zoneEnabled);
        AudioSource* s = w.Source(SineClip(600.0f, 0.05f));
        w.Run(1.0f / 60.0f);  // the zone is taken up
        s->Play();
        std::vector<float> out = w.Run(0.6f);
        // The dry tone ended 0.25 s before this stretch begins, so whatever is measured here comes
        // from the reverb.
        return Rms(Channel(out, 0, kRate * 3 / 10));  // well after the 50 ms tone
    };
    float cave = tail(ReverbPreset::Cave, true);
    if (cave < 0.0f) GTEST_SKIP() << "no EFX on this OpenAL";
    EXPECT_GT(cave, 1e-3f);
    // The two counter-checks: a zone with the Off preset and a disabled Cave zone must both leave
    // the same stretch silent.
    EXPECT_LT(tail(ReverbPreset::Off, true), 1e-5f);
    EXPECT_LT(tail(ReverbPreset::Cave, false), 1e-5f);
}

}  // namespace
}  // namespace engine::test
