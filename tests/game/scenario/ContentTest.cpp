// Every content file loads with the game's real types, so a typo in a scene fails here and not
// in front of a player.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "game/main/GameSetup.h"

namespace {

TEST(Content, EverySceneAndPrefabValidates) {
    game::RegisterGameTypes();
    auto errors = engine::ContentLibrary::ValidateAll(std::string(TAVO_SOURCE_DIR) + "/content");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

}  // namespace
