#pragma once
// The language text tables: UTF-8, one "key,value" a line, split at line feeds and at commas.
// The first field is the key, the second the value; fields after a second comma are dropped, so a
// value can hold no comma. A carriage return is kept as part of the value (tables are written
// with bare line feeds). A line without a comma, such as an empty last line, is skipped.
#include <string_view>

#include "game/core/TavoGlobalVariables.h"

namespace game {

// Adds the pairs of `text` to `into` in file order: a later key replaces an earlier value, and
// keys missing from `text` keep what they held. Returns the number of pairs read.
int ParseTextTable(std::string_view text, TavoGlobalVariables::TextTable& into);

}  // namespace game
