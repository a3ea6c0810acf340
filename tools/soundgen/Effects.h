#pragma once

// The game's sound effects, each a short mono sound synthesised from oscillators and noise.

#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Every effect is levelled to this peak, leaving headroom for several playing at once.
inline constexpr double kEffectPeakDb = -3.0;

struct Effect {
    /// File name without the extension.
    std::string name;
    Mono samples;
    /// Loops seamlessly: its end flows into its start, so it has no fades at the ends.
    bool loops = false;
};

/// Renders every effect, faded at the ends (or wrapped, for loops) and levelled to kEffectPeakDb.
std::vector<Effect> RenderEffects();

}  // namespace soundgen
