#pragma once
// A time limit as a set piece configures it: whether to use one, how long, and whether the count
// shows and ticks. A coin sequence turns it into a TavoTimerTrigger on its own object.
#include "engine/core/FieldTraits.h"

namespace game {

struct TimerVariables {
    bool useTimer = false;
    float timeToTrigger = 0.0f;
    bool displayTimer = true;
    bool playSounds = true;

    static void DescribeFields(engine::StructFields<TimerVariables>& f) {
        f.Field("useTimer", &TimerVariables::useTimer);
        f.Field("timeToTrigger", &TimerVariables::timeToTrigger);
        f.Field("displayTimer", &TimerVariables::displayTimer);
        f.Field("playSounds", &TimerVariables::playSounds);
    }
};

}  // namespace game
