#pragma once
// Brings the sound output up to date once a frame, at the end of the frame with real time (sounds
// go on at time scale 0): the listener's place, every source's volume, pitch and position, streamed
// music refilled, and the reverb of the zone the listener is in.
//
//   auto device = AudioDevice::OpenDefault();   // before the world; keep it open
//   world.AddSystem<AudioSystem>(world);
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class World;
class AudioSource;
class AudioListener;
class AudioReverbZone;

namespace detail {

// Where sound is heard from this frame.
struct Listening {
    glm::vec3 position{0.0f};
    glm::mat4 worldToListener{1.0f};
    float masterVolume = 1.0f;
};

// What the last frame worked out: a source started mid-frame starts with it.
const Listening& LastListening();

void TrackSource(AudioSource* source, bool alive);
void TrackListener(AudioListener* listener, bool alive);
void TrackZone(AudioReverbZone* zone, bool alive);
void ForEachSource(void (*fn)(AudioSource&));

}  // namespace detail

class AudioSystem : public System {
  public:
    explicit AudioSystem(World& world) : world_(world) {}
    void EndOfFrame() override;
    // The same by hand, for tests that step time themselves.
    void Update(float realDt);

  private:
    World& world_;
    std::vector<Ref<AudioSource>> sources_;
    bool warnedNoEfx_ = false;
};

}  // namespace engine
