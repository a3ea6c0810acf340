// The game's audio rules heard through the loopback device: music at the music setting and ducked
// while paused, effects silenced while paused, sliced music, the source remote control's glides,
// and sources that follow the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/audio/TavoAudioSourceController.h"
#include "game/audio/TavoAudioTimeScale.h"
#include "game/audio/TavoMusicHandler.h"
#include "game/audio/TavoSlicedMusic.h"
#include "game/audio/TavoSoundVolumeHandler.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace game::test {
namespace {

using engine::test::Channel;
using engine::test::kRate;
using engine::test::LoopbackWorld;
using engine::test::Rms;
using engine::test::SineClip;

// The game's globals, the preferences pointer and the master volume are shared by the whole
// process, so they are set before and put back after each test, or one test's pause or volume
// would leak into the next.
class GameAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        TavoGlobalVariables::ResetToInitialValues();
        store_ =
            std::make_unique<engine::PreferencesStore>(std::string(engine::PreferencesStore::kMemoryOnly));
        SetPlayerPrefs(store_.get());
        engine::AudioListener::SetMasterVolume(1.0f);
    }
    void TearDown() override {
        // Detached while the store still exists: store_ is destroyed with the fixture, after this
        // runs.
        SetPlayerPrefs(nullptr);
        engine::AudioListener::SetMasterVolume(1.0f);
        TavoGlobalVariables::ResetToInitialValues();
    }
    engine::PreferencesStore& Prefs() { return *store_; }

    // A looping tone on its own object, switched on with `add` run before it wakes.
    template <typename C>
    C* Speaker(LoopbackWorld& w, float volume, bool music = false) {
        engine::Object* o = w.world.CreateObject("Speaker");
        // Off while it is put together, so the source and C wake with the clip, loop and volume
        // already set.
        o->SetActive(false);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->clip = SineClip(440.0f, 2.0f, music);
        s->loop = true;
        s->volume = volume;
        s->playOnAwake = true;
        auto* c = o->AddComponent<C>();
        o->SetActive(true);
        return c;
    }
    // The level over the last part of a stretch, so fades and ramps have settled.
    static float Level(LoopbackWorld& w, float seconds = 0.2f) {
        // Skips the first half: of 0.2 s, the first 0.1 s is left out. Each call also plays the
        // world on by that time, so a change made just before it has the skipped half to settle.
        return Rms(Channel(w.Run(seconds), 0, static_cast<size_t>(kRate * seconds / 2)));
    }

  private:
    std::unique_ptr<engine::PreferencesStore> store_;
};

TEST_F(GameAudio, MusicPlaysAtItsSettingAndDucksWhilePaused) {
    float full = 0.0f;
    {
        // Measures the same tone without any handler. Dividing by this level leaves only the
        // factors the handler applies, whatever the device's own gain.
        LoopbackWorld reference;
        reference.Source(SineClip(440.0f, 2.0f))->Play();
        full = Level(reference);
    }
    ASSERT_GT(full, 0.05f);

    LoopbackWorld w;
    // Stored before the speaker wakes, so the handler finds it when it starts.
    Prefs().SetFloat("musicVolume", 0.8f);
    engine::AudioListener::SetMasterVolume(0.0f);  // the effects setting never reaches music
    auto* music = Speaker<TavoMusicHandler>(w, 0.5f, true);
    EXPECT_NEAR(Level(w) / full, 0.4f, 0.02f) << "0.5 authored x 0.8 setting";
    // 0.5 * 0.8 / 5 = 0.08. With the setting at 0.5 it becomes 0.5 * 0.5 / 5 = 0.05, and 0.25 once
    // the pause is over.
    TavoGlobalVariables::isPaused = true;
    EXPECT_NEAR(Level(w) / full, 0.08f, 0.01f) << "ducked to a fifth";
    TavoGlobalVariables::musicVolume = 0.5f;  // the settings menu, over the paused game
    EXPECT_NEAR(Level(w) / full, 0.05f, 0.01f) << "a new setting keeps the duck";
    TavoGlobalVariables::isPaused = false;
    EXPECT_NEAR(Level(w) / full, 0.25f, 0.02f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(GameAudio, EffectsAreSilentWhilePausedButHearANewSettingAtOnce) {
    LoopbackWorld w;
    // The values used in this test all differ, so each check shows which one was applied.
    Prefs().SetFloat("soundVolume", 0.6f);
    w.world.CreateObject("Ears")->AddComponent<engine::AudioListener>();
    auto* handler = w.world.Find("Ears")->AddComponent<TavoSoundVolumeHandler>();
    ASSERT_NE(handler, nullptr);
    w.Run(0.05f);
    EXPECT_FLOAT_EQ(TavoGlobalVariables::soundVolume, 0.6f);
    EXPECT_FLOAT_EQ(engine::AudioListener::MasterVolume(), 0.6f);
    TavoGlobalVariables::isPaused = true;
    w.Run(0.05f);
    EXPECT_FLOAT_EQ(engine::AudioListener::MasterVolume(), 0.0f);
    // Still paused, yet the new setting must be heard. The silence therefore belongs to the moment
    // of pausing and can't be applied again on each frame, or 0.3 would be wiped out.
    TavoGlobalVariables::soundVolume = 0.3f;
    w.Run(0.05f);
    EXPECT_FLOAT_EQ(engine::AudioListener::MasterVolume(), 0.3f);
    // Both change before the next frame: the new 0.9 has to win over any level kept from before or
    // during the pause.
    TavoGlobalVariables::isPaused = false;
    TavoGlobalVariables::soundVolume = 0.9f;
    w.Run(0.05f);
    EXPECT_FLOAT_EQ(engine::AudioListener::MasterVolume(), 0.9f);
}

TEST_F(GameAudio, AMissingMusicKeyAfterALeavingFadeStoresTheSettingNotTheFade) {
    {
        LoopbackWorld first;
        Prefs().SetFloat("musicVolume", 0.7f);
        Speaker<TavoMusicHandler>(first, 1.0f, true);
        first.Run(0.05f);
        // Only the global moves here; the stored 0.7 is what the player chose.
        TavoGlobalVariables::musicVolume = 0.02f;  // the scene transition's fade, frame by frame
        first.Run(0.05f);
    }
    // With the key deleted and the first world gone, 0.7 has to come from somewhere that outlives
    // the first handler. The global can't supply it, as it still holds 0.02.
    Prefs().DeleteKey("musicVolume");
    LoopbackWorld next;
    Speaker<TavoMusicHandler>(next, 1.0f, true);
    next.Run(0.05f);
    // The fallback of -1 would show a key that was never written back.
    EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume", -1.0f), 0.7f);
    EXPECT_FLOAT_EQ(TavoGlobalVariables::musicVolume, 0.7f);
}

TEST_F(GameAudio, SlicedMusicPlaysItsSlicesInTurnAndStartsOverWhenReenabled) {
    LoopbackWorld w;
    engine::Object* o = w.world.CreateObject("Sliced");
    o->SetActive(false);
    auto* source = o->AddComponent<engine::AudioSource>();
    // The source doesn't start by itself, so whatever plays was started by the slices.
    source->playOnAwake = false;
    auto* sliced = o->AddComponent<TavoSlicedMusic>();
    std::vector<engine::AudioClipHandle> slices = {SineClip(300.0f, 4.0f), SineClip(400.0f, 4.0f),
                                                   SineClip(500.0f, 4.0f)};
    sliced->audioSlices = slices;
    sliced->sliceDuration = 4.0f;
    o->SetActive(true);
    std::vector<int> heard;
    for (int second = 0; second < 14; ++second) {
        // Looks before running, at 1, 5, 9 and 13 s. That is one second into each slice of 4 s,
        // clear of the moments of change, and the fourth look falls in the second pass.
        if (second % 4 == 1)
            for (size_t i = 0; i < slices.size(); ++i)
                if (source->clip == slices[i]) heard.push_back(static_cast<int>(i));
        w.Run(1.0f);
    }
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 0}));
    o->SetActive(false);
    o->SetActive(true);
    // Nothing runs between the switch and these checks, so the first slice must be set and playing
    // as soon as the object is on.
    EXPECT_EQ(source->clip, slices[0]);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(GameAudio, SlicedMusicWithNothingToScheduleStaysQuiet) {
    // No repeat can be scheduled with a period of zero or less. The first slice is still set, but
    // no call may be left waiting.
    for (float duration : {0.0f, -1.0f}) {
        LoopbackWorld w;
        engine::Object* o = w.world.CreateObject("Sliced");
        o->SetActive(false);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        auto* sliced = o->AddComponent<TavoSlicedMusic>();
        sliced->audioSlices = {SineClip(300.0f, 1.0f), SineClip(400.0f, 1.0f)};
        sliced->sliceDuration = duration;
        o->SetActive(true);
        w.Run(0.5f);
        EXPECT_EQ(source->clip, sliced->audioSlices[0]) << duration << ": the first slice and no more";
        EXPECT_FALSE(sliced->IsInvoking()) << duration;
    }
    LoopbackWorld empty;
    engine::Object* o = empty.world.CreateObject("NoSlices");
    // With no slices and no play on awake, nothing has a reason to start this source.
    o->AddComponent<engine::AudioSource>()->playOnAwake = false;
    o->AddComponent<TavoSlicedMusic>();
    empty.Run(0.1f);
    EXPECT_FALSE(o->GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(GameAudio, FadesGlideWithSmoothTransitionAndJumpWithout) {
    struct Case {
        bool smooth;
        float transitionTime;
        float afterOneSecond;  // volume left of 1
    };
    // A smooth fade leaves exp(-t / transitionTime) of the volume, about 0.368 after one second. A
    // transition time of zero jumps even when smooth is on, as there is nothing to divide by.
    const Case cases[] = {{true, 1.0f, std::exp(-1.0f)}, {false, 1.0f, 0.0f}, {true, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "smooth " << c.smooth << ", transition " << c.transitionTime);
        LoopbackWorld w;
        auto* controller = Speaker<TavoAudioSourceController>(w, 1.0f);
        controller->smoothTransition = c.smooth;
        controller->transitionTime = c.transitionTime;
        auto* source = controller->GetObject().GetComponent<engine::AudioSource>();
        controller->FadeOutAudioSource();
        w.Run(1.0f);
        EXPECT_NEAR(source->volume, c.afterOneSecond, 0.02f);
        // Takes effect within the call, with no frame in between, even when transitions are
        // smooth.
        controller->ZeroAudioVolume();
        EXPECT_EQ(source->volume, 0.0f);
        controller->ResetAllAudioSource();
        // After 8 s a glide has exp(-8), about 0.0003, left to go, inside the 0.001 allowed; 6 s
        // would leave 0.0025. A jump needs only a moment.
        w.Run(c.smooth && c.transitionTime > 0 ? 8.0f : 0.02f);
        EXPECT_NEAR(source->volume, 1.0f, 1e-3f) << "back to where it started";
    }
}

TEST_F(GameAudio, SourcesFollowTheTimeScale) {
    float full = 0.0f;
    {
        LoopbackWorld reference;
        reference.Source(SineClip(440.0f, 2.0f))->Play();
        // The pitch is measured, not the level, and the first tenth of a second is left out. The
        // slowed tone is measured the same way, so their ratio is the speed.
        full = engine::test::Frequency(Channel(reference.Run(0.5f), 0, kRate / 10));
    }

    LoopbackWorld w;
    auto* timed = Speaker<TavoAudioTimeScale>(w, 1.0f);
    timed->scaleWithTime = true;
    auto* source = timed->GetObject().GetComponent<engine::AudioSource>();
    // A second source that has a clip but was never started, to tell resuming apart from starting.
    engine::Object* idle = w.world.CreateObject("Idle");
    idle->SetActive(false);
    auto* quiet = idle->AddComponent<engine::AudioSource>();
    quiet->clip = SineClip(440.0f, 2.0f);
    quiet->playOnAwake = false;
    idle->AddComponent<TavoAudioTimeScale>();
    idle->SetActive(true);

    // Half speed lowers the tone by an octave, from 440 to 220 Hz.
    w.world.GetTime().SetTimeScale(0.5f);
    const float slow = engine::test::Frequency(Channel(w.Run(0.5f), 0, kRate / 10));
    EXPECT_NEAR(slow / full, 0.5f, 0.03f);
    w.world.GetTime().SetTimeScale(0.0f);
    w.Run(0.1f);
    // Paused, not stopped, so the source can carry on when time moves again.
    EXPECT_TRUE(source->IsPaused());
    w.world.GetTime().SetTimeScale(1.0f);
    w.Run(0.1f);
    EXPECT_TRUE(source->IsPlaying()) << "what was playing carries on";
    EXPECT_FALSE(quiet->IsPlaying()) << "what was silent stays silent";
}

}  // namespace
}  // namespace game::test
