// soundgen: synthesises the game's sound effects and music, so it ships with sound of its own making.
//
//   soundgen CONTENT_DIR
//
// writes CONTENT_DIR/sounds/*.wav and CONTENT_DIR/music/*.ogg, reads every file back to check it, prints
// one line per file and exits non-zero if any check fails. The output is the same on every run.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Checks.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/OggFile.h"
#include "tools/soundgen/Sequencer.h"
#include "tools/soundgen/Songs.h"
#include "tools/soundgen/WavFile.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

/// Music is levelled like the effects, leaving the codec room to overshoot without clipping.
constexpr double kMusicPeakDb = -3.0;
/// Vorbis quality for music; the whole soundtrack has to stay around 2 MB.
constexpr float kMusicQuality = 0.3f;
constexpr std::size_t kMusicBudgetBytes = 2u * 1024u * 1024u;

bool Report(const std::string& name, const char* layout, const CheckResult& result) {
    std::printf("%-24s %7.3f s  %-6s peak %6.2f dBFS  %8.1f KB  %s\n", name.c_str(), result.seconds, layout,
                result.peakDb, static_cast<double>(result.bytes) / 1024.0, result.ok ? "ok" : "FAILED");
    for (const std::string& problem : result.problems) std::printf("    %s\n", problem.c_str());
    return result.ok;
}

bool MakeEffects(const fs::path& dir) {
    bool ok = true;
    for (const Effect& effect : RenderEffects()) {
        const std::string name = effect.name + ".wav";
        const std::string path = (dir / name).string();
        std::string error;
        if (!WriteWav(path, effect.samples, 1, kSampleRate, error)) {
            std::printf("%-24s FAILED: %s\n", name.c_str(), error.c_str());
            ok = false;
            continue;
        }
        ok =
            Report("sounds/" + name, "mono", CheckEffectWav(path, effect.samples.size(), effect.loops)) && ok;
    }
    return ok;
}

bool MakeMusic(const fs::path& dir) {
    bool ok = true;
    std::size_t totalBytes = 0;
    int serial = 1;
    for (const Song& song : Songs()) {
        const std::string name = song.name + ".ogg";
        const std::string path = (dir / name).string();
        std::vector<float> loop;
        try {
            loop = RenderLoop(song);
        } catch (const std::exception& e) {
            std::printf("%-24s FAILED: %s\n", name.c_str(), e.what());
            ok = false;
            continue;
        }
        NormalizePeak(loop, kMusicPeakDb);
        OggSettings settings;
        settings.quality = kMusicQuality;
        settings.serial = serial++;
        // Loop points for players that read them; the game loops the whole file.
        settings.comments = {
            {"TITLE", song.name}, {"LOOPSTART", "0"}, {"LOOPLENGTH", std::to_string(loop.size() / 2)}};
        std::string error;
        if (!WriteOgg(path, loop, settings, error)) {
            std::printf("%-24s FAILED: %s\n", name.c_str(), error.c_str());
            ok = false;
            continue;
        }
        const CheckResult result = CheckMusicOgg(path, loop);
        totalBytes += result.bytes;
        ok = Report("music/" + name, "stereo", result) && ok;
    }
    if (totalBytes > kMusicBudgetBytes) {
        std::printf("music takes %.2f MB, over its %.2f MB budget\n", totalBytes / 1048576.0,
                    kMusicBudgetBytes / 1048576.0);
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen CONTENT_DIR\n");
        return 2;
    }
    const fs::path content = argv[1];
    std::error_code error;
    fs::create_directories(content / "sounds", error);
    fs::create_directories(content / "music", error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create folders under %s: %s\n", content.c_str(),
                     error.message().c_str());
        return 1;
    }
    const bool effects = MakeEffects(content / "sounds");
    const bool music = MakeMusic(content / "music");
    if (!effects || !music) {
        std::printf("soundgen: some files failed their checks\n");
        return 1;
    }
    std::printf("soundgen: all files written and checked\n");
    return 0;
}
