#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Each list in creation order, which is the order sources are brought up to date in.
// Never destroyed, so components that die late at exit can still take themselves off.
template <typename T>
std::vector<T*>& Tracked() {
    static auto* list = new std::vector<T*>();
    return *list;
}

template <typename T>
void Track(T* item, bool alive) {
    auto& list = Tracked<T>();
    if (alive)
        list.push_back(item);
    else
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

detail::Listening& Last() {
    static detail::Listening listening;
    return listening;
}

}  // namespace

namespace detail {

const Listening& LastListening() {
    return Last();
}
void TrackSource(AudioSource* source, bool alive) {
    Track(source, alive);
}
void TrackListener(AudioListener* listener, bool alive) {
    Track(listener, alive);
}
void TrackZone(AudioReverbZone* zone, bool alive) {
    Track(zone, alive);
}

void ForEachSource(void (*fn)(AudioSource&)) {
    for (AudioSource* s : Tracked<AudioSource>()) fn(*s);
}

void ReleaseAllVoices() {
    ForEachSource([](AudioSource& s) { s.ReleaseVoices(); });
}

}  // namespace detail

void AudioSystem::EndOfFrame() {
    Update(world_.GetTime().UnscaledDeltaTime());
}

void AudioSystem::Update(float realDt) {
    detail::Listening listening;
    listening.masterVolume = AudioListener::MasterVolume();
    for (AudioListener* l : Tracked<AudioListener>()) {
        if (&l->GetWorld() != &world_ || l->IsDestroyed() || !l->IsActiveAndEnabled()) continue;
        const Transform& t = l->GetTransform();
        listening.position = t.Position();
        // Ears turn with the object but do not scale with it.
        glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
        listening.worldToListener = glm::inverse(pose);
        break;
    }
    Last() = listening;

    if (AudioDevice* device = AudioDevice::Current(); device && device->HasSound()) {
        int best = 0;
        float strongest = 0.0f;
        for (AudioReverbZone* z : Tracked<AudioReverbZone>()) {
            if (&z->GetWorld() != &world_ || z->IsDestroyed() || !z->IsActiveAndEnabled()) continue;
            float influence = z->Influence(listening.position);
            if (influence > strongest && z->preset != ReverbPreset::Off) {
                strongest = influence;
                best = static_cast<int>(z->preset);
            }
        }
        if (best != 0 && !device->HasEfx() && !warnedNoEfx_) {
            LogWarning("[Audio] the sound device has no EFX: reverb zones are not heard");
            warnedNoEfx_ = true;
        }
        device->SetReverb(best, strongest);
    }

    // A snapshot: a source may start or stop others as it is brought up to date.
    sources_.clear();
    for (AudioSource* s : Tracked<AudioSource>())
        if (&s->GetWorld() == &world_) sources_.push_back(s);
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.Get();
        if (s && !s->IsDestroyed()) s->Tick(realDt, listening);
    }
}

}  // namespace engine
