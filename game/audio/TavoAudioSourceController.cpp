/*
 * Steers the volume and pitch of one audio source through a desired value for each. The two
 * setters store the desired value and, when gliding is off, write it to the source at once; when
 * gliding is on, OnUpdate moves the source toward it frame by frame. The multiply, reset and fade
 * calls go through these setters and so follow the same rule. OnCreate has to run first, because
 * it finds the source and records the volume and pitch that the resets return to.
 */
#include "game/audio/TavoAudioSourceController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Closer than this counts as there: a glide never quite arrives on its own.
constexpr float kCloseEnough = 1e-3f;

// Covers the share t of the distance left: from 1 toward 0 at t = 0.25 it gives 0.75, then 0.5625.
// The steps keep shrinking, so the first check returns the target exactly and the comparisons in
// OnUpdate can come to rest.
float Glide(float current, float desired, float t) {
    if (std::abs(current - desired) <= kCloseEnough) return desired;
    // A frame longer than transitionTime would overshoot: 0.5 s against 0.2 s gives t = 2.5, which
    // is held to 1 and lands on the target.
    return current + (desired - current) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void TavoAudioSourceController::Describe(engine::TypeBuilder<TavoAudioSourceController>& t) {
    t.Field("audioSource", &TavoAudioSourceController::audioSource);
    t.Field("smoothTransition", &TavoAudioSourceController::smoothTransition);
    t.Field("transitionTime", &TavoAudioSourceController::transitionTime);
    t.Message("PlayAudioSource", &TavoAudioSourceController::PlayAudioSource);
    t.Message("StopAudioSource", &TavoAudioSourceController::StopAudioSource);
    t.Message("MuteAudioSource", &TavoAudioSourceController::MuteAudioSource);
    t.Message("UnMuteAudioSource", &TavoAudioSourceController::UnMuteAudioSource);
    t.Message("SetVolumeAudioSource", &TavoAudioSourceController::SetVolumeAudioSource);
    t.Message("SetPitchAudioSource", &TavoAudioSourceController::SetPitchAudioSource);
    t.Message("MultiplyVolumeAudioSource", &TavoAudioSourceController::MultiplyVolumeAudioSource);
    t.Message("MultiplyPitchAudioSource", &TavoAudioSourceController::MultiplyPitchAudioSource);
    t.Message("ResetVolumeAudioSource", &TavoAudioSourceController::ResetVolumeAudioSource);
    t.Message("ResetPitchAudioSource", &TavoAudioSourceController::ResetPitchAudioSource);
    t.Message("ResetAllAudioSource", &TavoAudioSourceController::ResetAllAudioSource);
    t.Message("FadeOutAudioSource", &TavoAudioSourceController::FadeOutAudioSource);
    t.Message("FadeInAudioSource", &TavoAudioSourceController::FadeInAudioSource);
    t.Message("ZeroAudioVolume", &TavoAudioSourceController::ZeroAudioVolume);
}

void TavoAudioSourceController::OnCreate() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::LogWarning("[Audio] {} has no audio source to control", GetObject().Name());
        return;
    }
    // The desired values start equal to the source's own. Left at their default of 1, they would
    // make the first updates glide the source away from its authored level.
    originalVolume = desiredVolume = source->volume;
    originalPitch = desiredPitch = source->pitch;
}

void TavoAudioSourceController::OnUpdate() {
    engine::AudioSource* source = audioSource.Get();
    // Smooth() also requires transitionTime above 0, which keeps the division below from dividing
    // by zero.
    if (!source || !Smooth()) return;
    const float t = GetWorld().GetTime().DeltaTime() / transitionTime;
    // While gliding is on, a volume written straight to the source by other code is pulled back
    // toward desiredVolume.
    if (source->volume != desiredVolume) source->volume = Glide(source->volume, desiredVolume, t);
    if (source->pitch != desiredPitch) source->pitch = Glide(source->pitch, desiredPitch, t);
}

void TavoAudioSourceController::PlayAudioSource() {
    if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

void TavoAudioSourceController::StopAudioSource() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// Muting leaves the volume alone, so a glide goes on underneath and unmuting lets the source be
// heard at whatever level it has reached.
void TavoAudioSourceController::MuteAudioSource() {
    if (engine::AudioSource* source = audioSource.Get()) source->mute = true;
}

void TavoAudioSourceController::UnMuteAudioSource() {
    if (engine::AudioSource* source = audioSource.Get()) source->mute = false;
}

void TavoAudioSourceController::SetVolumeAudioSource(float value) {
    // Stored even when the change is immediate, so that switching smoothTransition on later does
    // not glide back to an older target.
    desiredVolume = value;
    if (engine::AudioSource* source = audioSource.Get(); source && !Smooth()) source->volume = value;
}

void TavoAudioSourceController::SetPitchAudioSource(float value) {
    desiredPitch = value;
    if (engine::AudioSource* source = audioSource.Get(); source && !Smooth()) source->pitch = value;
}

void TavoAudioSourceController::MultiplyVolumeAudioSource(float factor) {
    engine::AudioSource* source = audioSource.Get();
    SetVolumeAudioSource((source ? source->volume : desiredVolume) * factor);
}

void TavoAudioSourceController::MultiplyPitchAudioSource(float factor) {
    engine::AudioSource* source = audioSource.Get();
    SetPitchAudioSource((source ? source->pitch : desiredPitch) * factor);
}

void TavoAudioSourceController::ResetVolumeAudioSource() {
    SetVolumeAudioSource(originalVolume);
}

void TavoAudioSourceController::ResetPitchAudioSource() {
    SetPitchAudioSource(originalPitch);
}

void TavoAudioSourceController::ResetAllAudioSource() {
    ResetVolumeAudioSource();
    ResetPitchAudioSource();
}

// Only the volume goes down; the source is not stopped and goes on playing at zero.
void TavoAudioSourceController::FadeOutAudioSource() {
    SetVolumeAudioSource(0.0f);
}

void TavoAudioSourceController::FadeInAudioSource() {
    SetVolumeAudioSource(originalVolume);
}

void TavoAudioSourceController::ZeroAudioVolume() {
    // Both values are set, since with only the source at 0 the next OnUpdate would glide it back
    // up to the old target.
    desiredVolume = 0.0f;
    if (engine::AudioSource* source = audioSource.Get()) source->volume = 0.0f;
}

}  // namespace game
