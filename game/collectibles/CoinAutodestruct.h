#pragma once
// Whether the coins of a sequence vanish if left: they blink for `blinkTime` seconds before they go,
// `autodestructTime` seconds after the first coin was revealed.
#include "engine/core/FieldTraits.h"

namespace game {

struct CoinAutodestruct {
    bool autodestructCoins = false;
    float autodestructTime = 7.0f;
    float blinkTime = 2.0f;

    static void DescribeFields(engine::StructFields<CoinAutodestruct>& f) {
        f.Field("autodestructCoins", &CoinAutodestruct::autodestructCoins);
        f.Field("autodestructTime", &CoinAutodestruct::autodestructTime);
        f.Field("blinkTime", &CoinAutodestruct::blinkTime);
    }
};

}  // namespace game
