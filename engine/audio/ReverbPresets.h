#pragma once
// The reverb presets zones name ("Cave", "Room", ...), in the order of ReverbPreset.
#include <string_view>

namespace engine::detail {

struct ReverbPresetInfo {
    const char* name;
    const void* properties;  // EFXEAXREVERBPROPERTIES, null for "Off"
};

int ReverbPresetCount();
const ReverbPresetInfo& ReverbPresetAt(int index);

}  // namespace engine::detail
