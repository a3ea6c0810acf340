/*
 * Checks the silent and loopback audio devices, and what sources do when the device is closed and
 * replaced under them. On a silent device or with none, a source's time moves by the seconds given
 * to the system's update; on a loopback device it follows the frames rendered. Only one device can
 * be open at a time, so each test lets go of its device before opening another. Where the Vorbis
 * encoder is available, a tone is also encoded to Ogg in memory and loaded both whole and
 * streamed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

#if TAVO_TEST_HAS_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace engine::test {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied into a string because setenv and unsetenv may invalidate the pointer
    // getenv returned. A null value unsets the variable. The name is kept as a pointer, so it must
    // outlive the scope; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDevice, HeadlessEnvironmentsRunSilentWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {{"ALSOFT_DRIVERS", "null"},
                                                         {"SDL_AUDIODRIVER", "dummy"}};
    for (auto [name, value] : cases) {
        SCOPED_TRACE(name);
        // Both variables are cleared first so that the settings of the machine running the test
        // cannot decide the outcome, and then the one under test is set. Destruction runs in
        // reverse, so the original values are put back last.
        ScopedEnv openal("ALSOFT_DRIVERS", nullptr);
        ScopedEnv sdl("SDL_AUDIODRIVER", nullptr);
        ScopedEnv env(name, value);
        LogCapture log;
        auto device = AudioDevice::OpenDefault();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->Output(), AudioOutput::Silent);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(std::string(name) + "=" + value));
        EXPECT_EQ(AudioDevice::Current(), device.get());
        // One device at a time.
        EXPECT_EQ(AudioDevice::OpenLoopback(), nullptr);
    }
    // The device of each round was destroyed at the end of its scope, and that must clear the
    // current device too.
    EXPECT_EQ(AudioDevice::Current(), nullptr);
}

TEST(AudioDevice, SilentSourcesKeepTheirStateAndTime) {
    auto device = AudioDevice::OpenSilent();
    World world;
    auto* system = world.AddSystem<AudioSystem>(world);
    Object* o = world.CreateObject("Speaker");
    // Made inactive before the component is added, so that the clip is in place when activation
    // wakes the source.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = SineClip(440.0f, 1.0f);
    o->SetActive(true);  // plays on awake
    EXPECT_TRUE(s->IsPlaying());
    // Thirty steps of 1/60 s make 0.5 s, driven through the world and not by calling the system.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_NEAR(s->Time(), 0.5f, 0.02f);
    s->pitch = 2.0f;
    // At pitch 2 the clip runs twice as fast: 0.5 + 0.2 * 2 = 0.9 s. The next update of the same
    // length would reach 1.3 s, past the 1 s clip, so playback ends.
    system->Update(0.2f);
    EXPECT_NEAR(s->Time(), 0.9f, 0.02f);
    system->Update(0.2f);
    EXPECT_FALSE(s->IsPlaying());
    s->loop = true;
    s->Play();
    system->Update(0.6f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2f, 0.02f);  // 1.2 s into a 1 s loop
    // Deactivating the object must stop even a looping source.
    o->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioDevice, ClosingTheDeviceFirstLeavesSourcesWorking) {
    World world;
    auto* system = world.AddSystem<AudioSystem>(world);
    auto device = AudioDevice::OpenLoopback(kRate);
    ASSERT_NE(device, nullptr);
    Object* o = world.CreateObject("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = SineClip(440.0f, 2.0f);
    s->loop = true;
    s->Play();
    // A zero-length update brings the device up to date with the source before anything is
    // rendered. The half second measured below therefore comes from the rendered frames alone.
    system->Update(0.0f);
    device->Render(kRate / 2);
    // Closes the device in mid-play. The source must carry its position over and go on counting
    // from it.
    device.reset();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5f, 0.02f);
    // With no device open, the update's own seconds move the time: 0.5 + 0.25 = 0.75.
    system->Update(0.25f);
    EXPECT_NEAR(s->Time(), 0.75f, 0.02f);
    // A new device picks the sound up where it is.
    device = AudioDevice::OpenLoopback(kRate);
    system->Update(0.0f);
    // A tenth of a second is rendered, so the time goes from 0.75 to 0.85. The peak shows that the
    // new device really sounds the clip.
    std::vector<float> out = device->Render(kRate / 10);
    EXPECT_GT(Peak(Channel(out, 0)), 0.1f);
    EXPECT_NEAR(s->Time(), 0.85f, 0.02f);
}

TEST(AudioDevice, AnimationEventsAndScriptsPlayByMessage) {
    LoopbackWorld w;
    AudioSource* s = w.Source(SineClip(440.0f, 1.0f));
    Object& o = s->GetObject();
    o.SendMessage("Play");
    EXPECT_TRUE(s->IsPlaying());
    o.SendMessage("Pause");
    EXPECT_TRUE(s->IsPaused());
    o.SendMessage("UnPause");
    o.SendMessage("Stop");
    EXPECT_FALSE(s->IsPlaying());
    LogCapture log;
    // Over a message the one-shot is given as a content path, not a clip handle. A path with no
    // file behind it must end in a log line that names it.
    o.SendMessage("PlayOneShot", std::string_view("sounds/no-such-sound.wav"));
    EXPECT_TRUE(log.Contains("no-such-sound.wav"));
}

#if TAVO_TEST_HAS_VORBISENC
// An Ogg Vorbis file of a mono sine, encoded here so the test needs no file.
std::vector<uint8_t> EncodeOgg(float hz, float seconds) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, kRate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number only has to tell apart streams that share a file, and this one has a
    // single stream.
    ogg_stream_init(&stream, 7);
    std::vector<uint8_t> out;
    ogg_page page;
    ogg_packet packet;
    // Pageout gives a page only once enough data has gathered, while flush forces out what is
    // pending. The page points into the stream's own buffers, so its bytes are copied before the
    // next call.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Vorbis in Ogg requires audio to begin on a fresh page, so the three header packets are
    // flushed out first.
    drain(true);
    const int frames = static_cast<int>(seconds * kRate);
    // Runs one extra round after the last sample, in which n is 0. Half a second is 24000 frames:
    // 23 blocks of 1024, one of 448, then the empty round, which adds 1 to end the loop.
    for (int done = 0; done <= frames;) {
        int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            // The phase is taken from done + i, not from i, so the sine runs on unbroken from
            // block to block.
            for (int i = 0; i < n; ++i)
                buffer[0][i] =
                    0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * (done + i) / kRate));
        }
        // Writing zero samples tells the encoder that the stream has ended, so its last blocks
        // come out below.
        vorbis_analysis_wrote(&dsp, n);
        done += n > 0 ? n : 1;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                drain(false);
            }
        }
    }
    drain(true);
    // Torn down with users before what they use: the block before the dsp state, and the info
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

TEST(AudioOgg, DecodesWholeOrStreamsAndLoops) {
    std::vector<uint8_t> ogg = EncodeOgg(440.0f, 0.5f);
    std::string error;
    auto whole = AudioClip::FromMemory(ogg, "tone.ogg", error, ClipLoadMode::Decompress);
    ASSERT_NE(whole, nullptr) << error;
    EXPECT_FALSE(whole->Streamed());
    EXPECT_NEAR(whole->Length(), 0.5f, 0.01f);
    auto streamed = AudioClip::FromMemory(ogg, "tone.ogg", error, ClipLoadMode::Stream);
    ASSERT_NE(streamed, nullptr) << error;
    EXPECT_TRUE(streamed->Streamed());
    EXPECT_TRUE(streamed->Samples().empty());
    // The same half-second file is decoded whole when the choice is left to the loader.
    EXPECT_FALSE(AudioClip::FromMemory(ogg, "tone.ogg", error, ClipLoadMode::Auto)->Streamed());  // short

    LoopbackWorld w;
    AudioSource* s = w.Source(streamed);
    s->loop = true;
    s->Play();
    std::vector<float> out = w.Run(1.6f);
    EXPECT_TRUE(s->IsPlaying());
    // By 1.3 s the 0.5 s clip is in its third pass. One crossing more or less over the last 0.3 s
    // shifts the result by about 3.3 Hz, so the tolerance of 5 allows one but not two.
    EXPECT_NEAR(Frequency(Channel(out, 0, kRate * 13 / 10)), 440.0f, 5.0f);

    // A cut-off file is refused, not read past its end.
    ogg.resize(ogg.size() / 3);
    auto cut = AudioClip::FromMemory(ogg, "cut.ogg", error, ClipLoadMode::Decompress);
    // Either outcome is accepted, a refusal or a clip shorter than the full tone.
    if (cut) {
        EXPECT_LT(cut->Length(), 0.5f);
    }
}
#endif

}  // namespace
}  // namespace engine::test
