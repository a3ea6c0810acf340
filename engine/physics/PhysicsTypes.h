#pragma once
// The former name of RegisterPhysicsTypes.h, kept while code written against it moves over.
#include "engine/physics/RegisterPhysicsTypes.h"
