#pragma once
// A world whose content folder is a fresh temporary one, for video files the tests write.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/video/RegisterVideoTypes.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TheoraWriter.h"

namespace engine::testing {

class FolderSource : public SceneSource {
  public:
    explicit FolderSource(std::filesystem::path root) : root_(std::move(root)) {}
    bool HasScene(std::string_view) const override { return false; }
    bool LoadScene(World&, Scene&) override { return false; }
    std::filesystem::path ContentRoot() const override { return root_; }

  private:
    std::filesystem::path root_;
};

class VideoTestWorld {
  public:
    VideoTestWorld() : source(root) {
        RegisterVideoTypes();
        world.SetSceneSource(&source);
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A player of `clip` on a new object, playing once it is switched on.
    VideoPlayer* Player(const std::string& clip, bool looping = false, Object* parent = nullptr) {
        Object* o = world.CreateObject("Video", parent);
        o->SetActive(false);
        auto* player = o->AddComponent<VideoPlayer>();
        player->clip = clip;
        player->isLooping = looping;
        o->SetActive(true);
        return player;
    }

    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(seconds);
    }

  private:
    TempDir folder_{"tavo-video"};

  public:
    const std::filesystem::path root = folder_.Path();
    FolderSource source;
    World world;
};

// Twelve flat frames, one colour each, so a decoded frame tells which one it is.
inline Rgb FlatColour(int frame) {
    static const Rgb colours[] = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},   {255, 255, 255},
                                  {0, 0, 0},     {128, 128, 128}, {255, 255, 0}, {0, 255, 255},
                                  {200, 80, 40}, {40, 200, 80},   {80, 40, 200}, {30, 30, 30}};
    return colours[frame % 12];
}

inline TheoraSpec FlatSpec() {
    TheoraSpec spec;
    spec.frames = 12;
    spec.pixel = [](int frame, int, int) { return FlatColour(frame); };
    return spec;
}

}  // namespace engine::testing
