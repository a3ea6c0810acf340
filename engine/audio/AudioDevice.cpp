/*
 * Brings up an OpenAL device and context in one of three modes (real output, loopback or silence)
 * and owns them until destruction. A file-wide slot points at the one registered device, and an
 * opener fills it only once that device works, so Current() does not hand out a half-built one.
 * Opening runs Make, then CreateContext, then SetUpEfx, which creates the single reverb effect and
 * slot that sources send to. SetReverb later loads presets into that effect and sets the slot's
 * gain. Destruction runs the other way: voices, buffers, reverb, context, device.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ReverbPresets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself so openers and the destructor can write to it. The
// slot does not own the device; the caller's unique_ptr does, and the destructor clears the slot.
AudioDevice*& CurrentSlot() {
    static AudioDevice* current = nullptr;
    return current;
}

// The first device gets 1, so 0 is free to mean "no device", which is what AudioSource stores
// after releasing its voices.
uint64_t NextGeneration() {
    static uint64_t generation = 0;
    return ++generation;
}

// Only an exact match counts: "null" asks for silence, while a list such as "null,pulse" does not.
// `why` is written only when the result is true.
bool EnvironmentWantsSilence(const char*& why) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && std::strcmp(drivers, "null") == 0) {
        why = "ALSOFT_DRIVERS=null";
        return true;
    }
    const char* sdl = std::getenv("SDL_AUDIODRIVER");
    if (sdl && std::strcmp(sdl, "dummy") == 0) {
        why = "SDL_AUDIODRIVER=dummy";
        return true;
    }
    return false;
}

// Yields null when the implementation lacks the function, so callers check before use. F has to be
// the exact pointer type of the named function, as the cast checks nothing.
template <typename F>
F Proc(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

}  // namespace

// EFX functions are extension entry points that have to be looked up at run time, so the pointers
// travel with the two object names they work on. The type is complete before the destructor below,
// which unique_ptr<Efx> needs in order to delete it.
struct AudioDevice::Efx {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALEFFECTFV effectfv = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
    ALuint effect = 0;
    ALuint slot = 0;
    bool eax = false;  // EAX reverb has the full preset parameters; plain reverb a subset
};

// The constructor is private, which rules out make_unique. The device is not registered as current
// here; that is left to the opener.
std::unique_ptr<AudioDevice> AudioDevice::Make(AudioOutput output) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->output_ = output;
    device->generation_ = NextGeneration();
    return device;
}

AudioDevice* AudioDevice::Current() {
    return CurrentSlot();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSilent() {
    if (CurrentSlot()) {
        LogError("[Audio] an audio device is already open");
        return nullptr;
    }
    auto device = Make(AudioOutput::Silent);
    // A silent device is registered too, so Current() finds it and HasSound() tells callers to
    // skip OpenAL. Its sample rate stays 0.
    CurrentSlot() = device.get();
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    if (CurrentSlot()) {
        LogError("[Audio] an audio device is already open; this one stays silent");
        // Made but not registered: the caller gets a usable object while Current() keeps returning
        // the first device. Destroying this one leaves the first one's voices alone, because the
        // destructor compares itself with the slot.
        return Make(AudioOutput::Silent);
    }
    const char* why = nullptr;
    if (EnvironmentWantsSilence(why)) {
        LogInfo("[Audio] no sound output ({}); running silent", why);
        return OpenSilent();
    }
    ALCdevice* al = alcOpenDevice(nullptr);
    if (!al) {
        LogInfo("[Audio] no sound device; running silent");
        return OpenSilent();
    }
    auto device = Make(AudioOutput::Speakers);
    device->device_ = al;
    if (!device->CreateContext(nullptr)) {
        alcCloseDevice(al);
        // The handle is closed already; clearing it keeps the destructor from closing it a second
        // time. The same pattern follows in OpenLoopback.
        device->device_ = nullptr;
        LogInfo("[Audio] the sound device would not start; running silent");
        return OpenSilent();
    }
    ALCint rate = 0;
    // The mixer's actual rate is read back after the context exists, since no rate was requested
    // and creating a context can reset the device.
    alcGetIntegerv(al, ALC_FREQUENCY, 1, &rate);
    device->sampleRate_ = rate;
    CurrentSlot() = device.get();
    LogInfo("[Audio] playing on \"{}\" at {} Hz", alcGetString(al, ALC_DEVICE_SPECIFIER), rate);
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    if (CurrentSlot()) {
        LogError("[Audio] an audio device is already open");
        return nullptr;
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        LogError("[Audio] this OpenAL has no loopback device");
        return nullptr;
    }
    // Loopback functions belong to an extension, so they are fetched by name and may be null even
    // after the check above.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    ALCdevice* al = open ? open(nullptr) : nullptr;
    if (!al) {
        LogError("[Audio] the loopback device would not open");
        return nullptr;
    }
    // The format query takes an open device, so it has to come after opening, and a refusal has to
    // close that device again.
    if (!supported || !supported(al, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(al);
        LogError("[Audio] the loopback device cannot render stereo floats at {} Hz", sampleRate);
        return nullptr;
    }
    auto device = Make(AudioOutput::Loopback);
    device->device_ = al;
    device->sampleRate_ = sampleRate;
    // No HRTF: tests measure plain panned output.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!device->CreateContext(attributes)) {
        alcCloseDevice(al);
        device->device_ = nullptr;
        LogError("[Audio] the loopback device would not start");
        return nullptr;
    }
    CurrentSlot() = device.get();
    return device;
}

// Null attributes leave the choice to OpenAL; otherwise they are key and value pairs ended by 0.
// On failure context_ stays null and the caller still has to close the device.
bool AudioDevice::CreateContext(const int* attributes) {
    ALCdevice* al = static_cast<ALCdevice*>(device_);
    ALCcontext* context = alcCreateContext(al, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        return false;
    }
    context_ = context;
    // Distance and panning are worked out per source by the audio system, with the game's rolloff.
    alDistanceModel(AL_NONE);
    // Runs after the context is current, because the AL calls in it act on the current context. A
    // device without EFX still counts as opened.
    SetUpEfx();
    return true;
}

void AudioDevice::SetUpEfx() {
    ALCdevice* al = static_cast<ALCdevice*>(device_);
    if (!alcIsExtensionPresent(al, "ALC_EXT_EFX")) return;
    auto efx = std::make_unique<Efx>();
    efx->genEffects = Proc<LPALGENEFFECTS>("alGenEffects");
    efx->deleteEffects = Proc<LPALDELETEEFFECTS>("alDeleteEffects");
    efx->effecti = Proc<LPALEFFECTI>("alEffecti");
    efx->effectf = Proc<LPALEFFECTF>("alEffectf");
    efx->effectfv = Proc<LPALEFFECTFV>("alEffectfv");
    efx->genSlots = Proc<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
    efx->deleteSlots = Proc<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
    efx->sloti = Proc<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
    efx->slotf = Proc<LPALAUXILIARYEFFECTSLOTF>("alAuxiliaryEffectSlotf");
    // efx_ is assigned only at the very end, so leaving early means HasEfx() is false and
    // SetReverb does nothing.
    if (!efx->genEffects || !efx->deleteEffects || !efx->effecti || !efx->effectf || !efx->effectfv ||
        !efx->genSlots || !efx->deleteSlots || !efx->sloti || !efx->slotf)
        return;
    // alGetError returns and clears the recorded error; emptying it first makes the check below
    // speak for the two creation calls alone.
    alGetError();
    efx->genEffects(1, &efx->effect);
    efx->genSlots(1, &efx->slot);
    if (alGetError() != AL_NO_ERROR) return;
    // Setting the type doubles as the test for EAX support: an error here selects the plain reverb
    // instead.
    efx->effecti(efx->effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    efx->eax = alGetError() == AL_NO_ERROR;
    if (!efx->eax) efx->effecti(efx->effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    // The slot starts mute, so sources can send to it before a preset has been chosen.
    efx->slotf(efx->slot, AL_EFFECTSLOT_GAIN, 0.0f);
    efx_ = std::move(efx);
}

// Only the registered device cleans up sources and clips. Voices go first because OpenAL refuses
// to delete a buffer or an effect slot that a source still uses. The slot is cleared after that,
// since AudioSource checks Current() before it touches a voice. The context has to outlive all of
// these calls.
AudioDevice::~AudioDevice() {
    if (CurrentSlot() == this) {
        // Sources and clips hold names that only mean something to this context.
        detail::ReleaseAllVoices();
        detail::ForEachClip([](AudioClip& clip) { clip.ReleaseBuffer(); });
        if (efx_) {
            efx_->deleteSlots(1, &efx_->slot);
            efx_->deleteEffects(1, &efx_->effect);
        }
        CurrentSlot() = nullptr;
    }
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// `out` needs room for frames * 2 floats. On other outputs, or for zero or negative frames, the
// buffer is left untouched.
void AudioDevice::Render(float* out, int frames) {
    if (output_ != AudioOutput::Loopback || frames <= 0) return;
    // Looked up once, on the first loopback render, and kept for the life of the process.
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    render(static_cast<ALCdevice*>(device_), out, frames);
}

std::vector<float> AudioDevice::Render(int frames) {
    // Negative counts become 0 before the cast, which would otherwise make them huge. Render(480)
    // returns 960 floats, 10 ms at 48000 Hz; without loopback output they stay zero.
    std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2, 0.0f);
    Render(out.data(), frames);
    return out;
}

unsigned AudioDevice::ReverbSlot() const {
    return efx_ ? efx_->slot : 0;
}

// Loading a preset and setting its loudness are tracked apart. After preset 9 at 0.5, index 0 only
// drops the slot's gain to 0 and reverbPreset_ stays 9, so going back to 9 uploads nothing and
// just restores the gain. Both remembered values start at -1, so the first real preset and the
// first mix from 0 to 1 get through.
void AudioDevice::SetReverb(int presetIndex, float mix) {
    if (!efx_) return;
    if (presetIndex <= 0) mix = 0.0f;
    if (presetIndex != reverbPreset_ && presetIndex > 0) {
        // `properties` is cast without a check, so the preset table has to point at
        // EFXEAXREVERBPROPERTIES records.
        const auto& p =
            *static_cast<const EFXEAXREVERBPROPERTIES*>(detail::ReverbPresetAt(presetIndex).properties);
        Efx& e = *efx_;
        // Both branches read the same record; plain reverb has no counterpart for the
        // low-frequency, pan, echo and modulation values, so these are left out.
        if (e.eax) {
            e.effectf(e.effect, AL_EAXREVERB_DENSITY, p.flDensity);
            e.effectf(e.effect, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
            e.effectf(e.effect, AL_EAXREVERB_GAIN, p.flGain);
            e.effectf(e.effect, AL_EAXREVERB_GAINHF, p.flGainHF);
            e.effectf(e.effect, AL_EAXREVERB_GAINLF, p.flGainLF);
            e.effectf(e.effect, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
            e.effectf(e.effect, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
            e.effectf(e.effect, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
            e.effectf(e.effect, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
            e.effectf(e.effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
            e.effectfv(e.effect, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
            e.effectf(e.effect, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
            e.effectf(e.effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
            e.effectfv(e.effect, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
            e.effectf(e.effect, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
            e.effectf(e.effect, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
            e.effectf(e.effect, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
            e.effectf(e.effect, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
            e.effectf(e.effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
            e.effectf(e.effect, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
            e.effectf(e.effect, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
            e.effectf(e.effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
            e.effecti(e.effect, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
        } else {
            e.effectf(e.effect, AL_REVERB_DENSITY, p.flDensity);
            e.effectf(e.effect, AL_REVERB_DIFFUSION, p.flDiffusion);
            e.effectf(e.effect, AL_REVERB_GAIN, p.flGain);
            e.effectf(e.effect, AL_REVERB_GAINHF, p.flGainHF);
            e.effectf(e.effect, AL_REVERB_DECAY_TIME, p.flDecayTime);
            e.effectf(e.effect, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
            e.effectf(e.effect, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
            e.effectf(e.effect, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
            e.effectf(e.effect, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
            e.effectf(e.effect, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
            e.effectf(e.effect, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
            e.effectf(e.effect, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
            e.effecti(e.effect, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
        }
        // A slot copies the effect when it is attached: attach again after every change.
        e.sloti(e.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(e.effect));
        reverbPreset_ = presetIndex;
    }
    // The gain belongs to the slot, not the effect, so fading through a zone needs no new attach.
    if (mix != reverbMix_) {
        efx_->slotf(efx_->slot, AL_EFFECTSLOT_GAIN, mix);
        reverbMix_ = mix;
    }
}

}  // namespace engine
