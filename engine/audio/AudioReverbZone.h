#pragma once
// A sphere of reverb: while the listener is within minDistance of it the preset is heard in full,
// fading out toward maxDistance. Of several zones the strongest wins. Switching the component off
// switches its reverb off. Needs EFX on the device; elsewhere it is reported once and ignored.
//
//   {"type": "AudioReverbZone", "minDistance": 10, "maxDistance": 15, "preset": "Cave"}
#include "engine/core/TypeRegistry.h"

namespace engine {

// The names content uses; "Off" is no reverb.
enum class ReverbPreset {
    Off,
    Generic,
    PaddedCell,
    Room,
    Bathroom,
    Livingroom,
    Stoneroom,
    Auditorium,
    ConcertHall,
    Cave,
    Arena,
    Hangar,
    CarpetedHallway,
    Hallway,
    StoneCorridor,
    Alley,
    Forest,
    City,
    Mountains,
    Quarry,
    Plain,
    ParkingLot,
    SewerPipe,
    Underwater,
    Drugged,
    Dizzy,
    Psychotic
};

template <>
struct EnumNames<ReverbPreset> {
    static constexpr std::pair<const char*, ReverbPreset> values[] = {
        {"Off", ReverbPreset::Off},
        {"Generic", ReverbPreset::Generic},
        {"PaddedCell", ReverbPreset::PaddedCell},
        {"Room", ReverbPreset::Room},
        {"Bathroom", ReverbPreset::Bathroom},
        {"Livingroom", ReverbPreset::Livingroom},
        {"Stoneroom", ReverbPreset::Stoneroom},
        {"Auditorium", ReverbPreset::Auditorium},
        {"ConcertHall", ReverbPreset::ConcertHall},
        {"Cave", ReverbPreset::Cave},
        {"Arena", ReverbPreset::Arena},
        {"Hangar", ReverbPreset::Hangar},
        {"CarpetedHallway", ReverbPreset::CarpetedHallway},
        {"Hallway", ReverbPreset::Hallway},
        {"StoneCorridor", ReverbPreset::StoneCorridor},
        {"Alley", ReverbPreset::Alley},
        {"Forest", ReverbPreset::Forest},
        {"City", ReverbPreset::City},
        {"Mountains", ReverbPreset::Mountains},
        {"Quarry", ReverbPreset::Quarry},
        {"Plain", ReverbPreset::Plain},
        {"ParkingLot", ReverbPreset::ParkingLot},
        {"SewerPipe", ReverbPreset::SewerPipe},
        {"Underwater", ReverbPreset::Underwater},
        {"Drugged", ReverbPreset::Drugged},
        {"Dizzy", ReverbPreset::Dizzy},
        {"Psychotic", ReverbPreset::Psychotic}};
};

class AudioReverbZone : public Component {
    ENGINE_COMPONENT(AudioReverbZone, Component)
  public:
    AudioReverbZone();
    ~AudioReverbZone() override;

    float minDistance = 10.0f;  ///< world units of full reverb around the object
    float maxDistance = 15.0f;  ///< world units at which it has faded out
    ReverbPreset preset = ReverbPreset::Generic;

    // 0..1: how strongly a listener at `position` hears this zone.
    float Influence(const glm::vec3& position) const;

    static void Describe(TypeBuilder<AudioReverbZone>& t) {
        t.Field("minDistance", &AudioReverbZone::minDistance);
        t.Field("maxDistance", &AudioReverbZone::maxDistance);
        t.Field("preset", &AudioReverbZone::preset);
    }
};

}  // namespace engine
