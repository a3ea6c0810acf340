/*
 * Builds small RIFF WAVE files in memory and checks what the parser and AudioClip make of them. A
 * WavLayout starts out describing a good file, a test changes the part it cares about, and MakeWav
 * turns the result into bytes. Those bytes go to ParseWav directly or through
 * AudioClip::FromMemory, and a refusal is judged by a null clip or false result and the text left
 * in the error string. The last test takes another way in, reading clip paths through the
 * registered "clip" field of AudioSource, so the audio types must be registered before that field
 * is looked up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/WavFile.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/CollectingReader.h"

namespace engine::test {
namespace {

// Low byte first, since RIFF numbers are little-endian: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without a terminator, so a shorter tag would read past its end.
// That is why "fmt " carries a trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The two deltas are added to header values that are otherwise computed correctly, so a test can
// make the header disagree with the data without touching the data itself.
struct WavLayout {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 48000;
    int blockAlignDelta = 0;
    std::vector<uint8_t> data = {0x00, 0x40, 0x00, 0xC0};  // 16384, -16384
    int dataSizeDelta = 0;
    bool formatFirst = true;
    bool extraChunk = false;
};

// With the defaults the result is 48 bytes: 12 of RIFF header, 24 of format chunk and 12 of data
// chunk. The truncation tests below depend on these offsets.
std::vector<uint8_t> MakeWav(const WavLayout& s) {
    std::vector<uint8_t> fmt, data, b;
    PutTag(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8 + s.blockAlignDelta));
    Put16(fmt, s.bits);
    PutTag(data, "data");
    // The sum is done in signed arithmetic so that a delta may be negative. A delta of 1000 on the
    // default data declares 1004 bytes where 4 exist.
    Put32(data, static_cast<uint32_t>(static_cast<int>(s.data.size()) + s.dataSizeDelta));
    data.insert(data.end(), s.data.begin(), s.data.end());
    PutTag(b, "RIFF");
    // Holds the place of the RIFF size, which is known only once all the chunks are in.
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (s.extraChunk) {  // an odd-sized chunk to skip, with its pad byte
        PutTag(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});
    }
    const auto& first = s.formatFirst ? fmt : data;
    const auto& second = s.formatFirst ? data : fmt;
    b.insert(b.end(), first.begin(), first.end());
    b.insert(b.end(), second.begin(), second.end());
    // The RIFF size leaves out its own tag and size field, so the default 48-byte file stores 40.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(WavFile, ReadsPcmIn8And16Bits) {
    WavData wav;
    std::string error;
    WavLayout mono;
    // The skipped chunk has 3 bytes and a pad byte. A parser that forgot the pad would look for
    // the next tag one byte too early.
    mono.extraChunk = true;
    ASSERT_TRUE(ParseWav(MakeWav(mono), wav, error)) << error;
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 48000);
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{16384, -16384}));

    WavLayout stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    // Eight-bit WAV samples are unsigned around 128 and widen as (v - 128) * 256, so 255 gives
    // 32512 and 0 gives -32768. Five bytes at two per frame make two frames, with the 7 left over.
    stereo8.data = {128, 255, 0, 128, 7};  // a torn last frame is dropped
    // The same WavData is used again, so the three earlier mono values must be replaced and not
    // appended to.
    ASSERT_TRUE(ParseWav(MakeWav(stereo8), wav, error)) << error;
    EXPECT_EQ(wav.Frames(), 2);
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));
}

TEST(WavFile, MalformedFilesAreRejectedWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    auto layout = [](auto change) {
        WavLayout s;
        change(s);
        return MakeWav(s);
    };
    std::vector<uint8_t> truncatedHeader = MakeWav({});
    // Ten bytes end inside the 12-byte RIFF header, after the RIFF tag has already been seen.
    truncatedHeader.resize(10);
    std::vector<uint8_t> truncatedFormat = MakeWav({});
    // Twenty-four bytes keep the RIFF header, the format chunk's tag and size, and only 4 of its
    // 16 declared bytes.
    truncatedFormat.resize(24);
    const Case cases[] = {
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "neither a WAV nor"},
        {"too short", truncatedHeader, "not a RIFF WAVE"},
        {"format chunk cut off", truncatedFormat, "format chunk is truncated"},
        {"data runs past the end", layout([](WavLayout& s) { s.dataSizeDelta = 1000; }), "runs past the end"},
        {"data before format", layout([](WavLayout& s) { s.formatFirst = false; }), "before the format"},
        {"float samples", layout([](WavLayout& s) { s.format = 3; }), "only PCM"},
        {"24-bit", layout([](WavLayout& s) { s.bits = 24; }), "only 8 or 16"},
        {"three channels", layout([](WavLayout& s) { s.channels = 3; }), "only mono or stereo"},
        {"no rate", layout([](WavLayout& s) { s.rate = 0; }), "sample rate"},
        {"bad block size", layout([](WavLayout& s) { s.blockAlignDelta = 1; }), "block size"},
        {"no data", layout([](WavLayout& s) { s.data.clear(); }), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::FromMemory(c.bytes, "bad.wav", error);
        EXPECT_EQ(clip, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Every truncation of a good file is either refused or read within bounds.
    std::vector<uint8_t> good = MakeWav({});
    // Stops one short of the full size, so even 47 of the 48 bytes must be refused: the data chunk
    // still declares 4 bytes and only 3 are left.
    for (size_t n = 0; n < good.size(); ++n) {
        WavData wav;
        std::string error;
        EXPECT_FALSE(ParseWav(std::span(good.data(), n), wav, error)) << n;
    }
}

TEST(AudioClip, OggAndGarbageAreToldApart) {
    std::string error;
    // Begins with the capture pattern of an Ogg page but holds no valid page after it, so it is
    // recognised as Ogg and then fails to decode.
    const uint8_t garbage[] = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(AudioClip::FromMemory(garbage, "bad.ogg", error), nullptr);
    EXPECT_FALSE(error.empty());
    const uint8_t text[] = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(AudioClip::FromMemory(text, "bad.txt", error), nullptr);
    EXPECT_NE(error.find("neither"), std::string::npos);
}

TEST(AudioClip, ContentNamesClipsByPathUnderTheContentFolder) {
    RegisterAudioTypes();
    const FieldInfo* field = TypeRegistry::Get().Find("AudioSource")->FindField("clip");
    ASSERT_NE(field, nullptr);
    World world;
    tavo::test::CollectingReader reader{world};
    AudioClipHandle clip;
    // The first two paths lead out of the content folder and the third is well formed but names no
    // file. Each must leave the handle null and report exactly one error, which is why the list is
    // cleared every round.
    for (const char* bad : {"../secret.wav", "/etc/passwd", "sounds/missing-file.wav"}) {
        SCOPED_TRACE(bad);
        reader.errors.clear();
        field->read(&clip, Json(bad), reader);
        EXPECT_EQ(clip, nullptr);
        EXPECT_EQ(reader.errors.size(), 1u);
    }
    // Whatever the game ships under sounds/ and music/ must load.
    namespace fs = std::filesystem;
    fs::path root = DefaultContentRoot();
    for (const char* folder : {"sounds", "music"}) {
        // A folder that is not there is passed over, so the test also runs without game content.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".wav" && ext != ".ogg") continue;
            // Joined with a forward slash on every platform, because this same text must come back
            // from WriteFieldValue below.
            std::string path = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(path);
            reader.errors.clear();
            field->read(&clip, Json(path), reader);
            ASSERT_NE(clip, nullptr) << (reader.errors.empty() ? "" : reader.errors[0]);
            EXPECT_GT(clip->Length(), 0.0f);
            EXPECT_EQ(clip, AudioClip::Load(path));  // loaded once
            EXPECT_EQ(WriteFieldValue(*field, &clip), Json(path));
        }
    }
}

}  // namespace
}  // namespace engine::test
