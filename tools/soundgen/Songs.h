#pragma once

// The game's music, written for the sequencer: calm title music, upbeat stage music and a tense boss loop.

#include <vector>

#include "tools/soundgen/Sequencer.h"

namespace soundgen {

/// Every music track; each song's name is its file name without the extension.
std::vector<Song> Songs();

}  // namespace soundgen
