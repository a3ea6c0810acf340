#pragma once
// The former name of RegisterUiTypes.h, kept while code written against it moves over.
#include "engine/ui/RegisterUiTypes.h"
