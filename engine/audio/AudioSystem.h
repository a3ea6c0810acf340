#pragma once
// Brings the sound output up to date once a frame, at the end of the frame with real time (sounds
// go on at time scale 0): the listener's place, every source's volume, pitch and position, streamed
// music refilled, and the reverb of the zone the listener is in.
//
//   auto device = AudioDevice::OpenDefault();   // before the world; keep it open
//   world.AddSystem<AudioSystem>(world);
//
// A source is brought up to date from its first enable until it is destroyed, so one told to
// play while disabled still finishes; listeners and reverb zones count while enabled.
#include <glm/glm.hpp>

#include "engine/core/ComponentList.h"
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

}  // namespace detail

class AudioSystem : public System {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    void EndOfFrame() override;
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;
    void ComponentDestroyed(Component& component) override;
    // The same by hand, for tests that step time themselves.
    void Update(float realDt);

    // What the last frame worked out: a source started mid-frame starts with it.
    const detail::Listening& LastListening() const { return listening_; }
    // Frees the voices of every source of this world (the sound device is closing).
    void ReleaseVoices();

  private:
    World& world_;
    ComponentList<AudioSource> sources_;
    ComponentList<AudioListener> listeners_;
    ComponentList<AudioReverbZone> zones_;
    detail::Listening listening_;
    bool warnedNoEfx_ = false;
};

namespace detail {
// Where a source of `world` hears from: its audio system's last frame, or the origin without one.
const Listening& ListeningIn(World& world);
// Every audio system's ReleaseVoices, for the closing device.
void ReleaseAllVoices();
}  // namespace detail

}  // namespace engine
