#pragma once
// One entry of the social manager's identifier map: the game's own id and the store ids it goes
// by in each store. This build reports to Google Play, so `googleIdentifier` is the one used.
#include <string>

#include "engine/core/FieldTraits.h"

namespace game {

struct OrbelSocialIdentifier {
    std::string localIdentifier;
    std::string appleIdentifier;
    std::string googleIdentifier;
    std::string steamIdentifier;

    static void DescribeFields(engine::StructFields<OrbelSocialIdentifier>& f) {
        f.Field("localIdentifier", &OrbelSocialIdentifier::localIdentifier);
        f.Field("appleIdentifier", &OrbelSocialIdentifier::appleIdentifier);
        f.Field("googleIdentifier", &OrbelSocialIdentifier::googleIdentifier);
        f.Field("steamIdentifier", &OrbelSocialIdentifier::steamIdentifier);
    }
};

using OrbelLeaderboard = OrbelSocialIdentifier;
using OrbelAchievement = OrbelSocialIdentifier;

}  // namespace game
