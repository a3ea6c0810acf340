#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The device is one per process but worlds come and go (tests make many): it reaches their
// sources through their systems. Never destroyed, so a device closed late at exit still finds it.
std::vector<AudioSystem*>& LiveSystems() {
    static auto* systems = new std::vector<AudioSystem*>();
    return *systems;
}

}  // namespace

namespace detail {

const Listening& ListeningIn(World& world) {
    static const Listening kOrigin;
    const AudioSystem* audio = world.GetSystem<AudioSystem>();
    return audio ? audio->LastListening() : kOrigin;
}

void ReleaseAllVoices() {
    for (AudioSystem* system : LiveSystems()) system->ReleaseVoices();
}

}  // namespace detail

AudioSystem::AudioSystem(World& world) : world_(world) {
    LiveSystems().push_back(this);
    world.WatchComponents<AudioSource>(*this);
    world.WatchComponents<AudioListener>(*this);
    world.WatchComponents<AudioReverbZone>(*this);
}

AudioSystem::~AudioSystem() {
    std::erase(LiveSystems(), this);
}

void AudioSystem::ComponentEnabled(Component& component) {
    sources_.Add(component) || listeners_.Add(component) || zones_.Add(component);
}

void AudioSystem::ComponentDisabled(Component& component) {
    // Sources stay: one told to play while disabled still needs its frames.
    listeners_.Remove(component) || zones_.Remove(component);
}

void AudioSystem::ComponentDestroyed(Component& component) {
    sources_.Remove(component);
}

void AudioSystem::ReleaseVoices() {
    // Every source, listed or not: one never enabled may still have been told to play.
    std::vector<AudioSource*> all;
    world_.FindAll(all, true);
    for (AudioSource* source : all) source->ReleaseVoices();
}

void AudioSystem::EndOfFrame() {
    Update(world_.GetTime().UnscaledDeltaTime());
}

void AudioSystem::Update(float realDt) {
    detail::Listening listening;
    listening.masterVolume = AudioListener::MasterVolume();
    if (AudioListener* l = listeners_.First()) {
        const Transform& t = l->GetTransform();
        listening.position = t.Position();
        // Ears turn with the object but do not scale with it.
        glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
        listening.worldToListener = glm::inverse(pose);
    }
    listening_ = listening;

    if (AudioDevice* device = AudioDevice::Current(); device && device->HasSound()) {
        int best = 0;
        float strongest = 0.0f;
        zones_.ForEach([&](AudioReverbZone& z) {
            float influence = z.Influence(listening.position);
            if (influence > strongest && z.preset != ReverbPreset::Off) {
                strongest = influence;
                best = static_cast<int>(z.preset);
            }
        });
        if (best != 0 && !device->HasEfx() && !warnedNoEfx_) {
            LogWarning("[Audio] the sound device has no EFX: reverb zones are not heard");
            warnedNoEfx_ = true;
        }
        device->SetReverb(best, strongest);
    }

    // A source may start or stop others as it is brought up to date; the list allows for that.
    sources_.ForEach([&](AudioSource& s) { s.Tick(realDt, listening_); });
}

}  // namespace engine
