#pragma once
// The former name of RegisterInputTypes.h, kept while code written against it moves over.
#include "engine/input/RegisterInputTypes.h"
