#pragma once
// Makes the audio components known by name to content files: AudioSource, AudioListener,
// AudioReverbZone.
namespace engine {
void RegisterAudioTypes();
}
