/*
 * Plays a list of clips on one source through a method that schedules itself. OnEnable resets the
 * index and makes the first call; PlayNextSlice plays the current clip, moves the index on and
 * asks for a delayed call to itself by message name, which OnDisable cancels. A missing source, an
 * empty list or a slice length of 0 or less schedules nothing further.
 */
#include "game/audio/TavoSlicedMusic.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void TavoSlicedMusic::Describe(engine::TypeBuilder<TavoSlicedMusic>& t) {
    t.Field("audioSource", &TavoSlicedMusic::audioSource);
    t.Field("audioSlices", &TavoSlicedMusic::audioSlices);
    t.Field("sliceDuration", &TavoSlicedMusic::sliceDuration);
    t.Message("PlayNextSlice", &TavoSlicedMusic::PlayNextSlice);
}

void TavoSlicedMusic::OnCreate() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void TavoSlicedMusic::OnEnable() {
    currentSlice = 0;
    PlayNextSlice();
}

void TavoSlicedMusic::OnDisable() {
    // Only the pending call is dropped; the source itself is not stopped here.
    CancelInvoke("PlayNextSlice");
}

void TavoSlicedMusic::PlayNextSlice() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || audioSlices.empty()) {
        if (!reportedUnplayable_)
            engine::LogWarning("[Music] {} has {} to play its slices on", GetObject().Name(),
                               source ? "no slices" : "no source");
        reportedUnplayable_ = true;
        return;
    }
    // The list is public and may have become shorter since the index was moved on: index 3 with
    // two slices left starts again at 0.
    if (currentSlice < 0 || currentSlice >= static_cast<int>(audioSlices.size())) currentSlice = 0;
    source->Stop();
    source->clip = audioSlices[static_cast<size_t>(currentSlice)];
    source->Play();
    // With three slices the index runs 0, 1, 2, 0; a single slice is restarted each time.
    currentSlice = (currentSlice + 1) % static_cast<int>(audioSlices.size());
    if (sliceDuration > 0.0f) {
        Invoke("PlayNextSlice", sliceDuration);
    } else if (!reportedUnplayable_) {
        // A slice every frame would only stutter: the one slice plays and the schedule stops.
        engine::LogWarning("[Music] {} has a slice length of {} s; not moving on to the next slice",
                           GetObject().Name(), sliceDuration);
        reportedUnplayable_ = true;
    }
}

}  // namespace game
