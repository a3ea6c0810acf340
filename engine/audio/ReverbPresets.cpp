/*
 * Maps a preset number to its name and its EFX reverb values through one constant table. The audio
 * system casts a zone's ReverbPreset to int and hands that number to the device, so a row's
 * position is its meaning. The two functions at the end are the way in from outside: one gives the
 * number of rows, the other a row by index, with out-of-range numbers falling back to "Off".
 */
#include "engine/audio/ReverbPresets.h"

#include <AL/efx-presets.h>

namespace engine::detail {
namespace {

// The EFX macros expand to brace initialisers, which have no address, so each needs a named object
// for the table to point at. These live as long as the program, which keeps the pointers in
// kPresets valid.
const EFXEAXREVERBPROPERTIES kGeneric = EFX_REVERB_PRESET_GENERIC, kPaddedCell = EFX_REVERB_PRESET_PADDEDCELL,
                             kRoom = EFX_REVERB_PRESET_ROOM, kBathroom = EFX_REVERB_PRESET_BATHROOM,
                             kLivingroom = EFX_REVERB_PRESET_LIVINGROOM,
                             kStoneroom = EFX_REVERB_PRESET_STONEROOM,
                             kAuditorium = EFX_REVERB_PRESET_AUDITORIUM,
                             kConcertHall = EFX_REVERB_PRESET_CONCERTHALL, kCave = EFX_REVERB_PRESET_CAVE,
                             kArena = EFX_REVERB_PRESET_ARENA, kHangar = EFX_REVERB_PRESET_HANGAR,
                             kCarpetedHallway = EFX_REVERB_PRESET_CARPETEDHALLWAY,
                             kHallway = EFX_REVERB_PRESET_HALLWAY,
                             kStoneCorridor = EFX_REVERB_PRESET_STONECORRIDOR,
                             kAlley = EFX_REVERB_PRESET_ALLEY, kForest = EFX_REVERB_PRESET_FOREST,
                             kCity = EFX_REVERB_PRESET_CITY, kMountains = EFX_REVERB_PRESET_MOUNTAINS,
                             kQuarry = EFX_REVERB_PRESET_QUARRY, kPlain = EFX_REVERB_PRESET_PLAIN,
                             kParkingLot = EFX_REVERB_PRESET_PARKINGLOT,
                             kSewerPipe = EFX_REVERB_PRESET_SEWERPIPE,
                             kUnderwater = EFX_REVERB_PRESET_UNDERWATER, kDrugged = EFX_REVERB_PRESET_DRUGGED,
                             kDizzy = EFX_REVERB_PRESET_DIZZY, kPsychotic = EFX_REVERB_PRESET_PSYCHOTIC;

// Row order must follow ReverbPreset: inserting or moving a row here alone would give zones the
// wrong reverb. "Off" has to stay first, since 0 also stands for no active zone in the audio
// system's update and is the fallback row below.
const ReverbPresetInfo kPresets[] = {{"Off", nullptr},
                                     {"Generic", &kGeneric},
                                     {"PaddedCell", &kPaddedCell},
                                     {"Room", &kRoom},
                                     {"Bathroom", &kBathroom},
                                     {"Livingroom", &kLivingroom},
                                     {"Stoneroom", &kStoneroom},
                                     {"Auditorium", &kAuditorium},
                                     {"ConcertHall", &kConcertHall},
                                     {"Cave", &kCave},
                                     {"Arena", &kArena},
                                     {"Hangar", &kHangar},
                                     {"CarpetedHallway", &kCarpetedHallway},
                                     {"Hallway", &kHallway},
                                     {"StoneCorridor", &kStoneCorridor},
                                     {"Alley", &kAlley},
                                     {"Forest", &kForest},
                                     {"City", &kCity},
                                     {"Mountains", &kMountains},
                                     {"Quarry", &kQuarry},
                                     {"Plain", &kPlain},
                                     {"ParkingLot", &kParkingLot},
                                     {"SewerPipe", &kSewerPipe},
                                     {"Underwater", &kUnderwater},
                                     {"Drugged", &kDrugged},
                                     {"Dizzy", &kDizzy},
                                     {"Psychotic", &kPsychotic}};

}  // namespace

// Taken from the array's size, so it follows the table when a row is added; with the present 27
// rows the valid indices are 0 to 26.
int ReverbPresetCount() {
    return static_cast<int>(sizeof(kPresets) / sizeof(kPresets[0]));
}
// The reference is to static data and can be kept. An index of -1 or 27 gives row 0, whose
// properties are null, so callers must check that pointer before using it.
const ReverbPresetInfo& ReverbPresetAt(int index) {
    return kPresets[index >= 0 && index < ReverbPresetCount() ? index : 0];
}

}  // namespace engine::detail
