#pragma once
// The desktop's games-service screens, drawn by the game: the achievements with their state, the
// leaderboards with the player's best time, or one leaderboard. One at a time; Close (or Cancel)
// removes it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "game/platform/DesktopGamesServices.h"

namespace game {

class GamesServicesOverlay : public engine::Component {
    ENGINE_COMPONENT(GamesServicesOverlay, engine::Component)
  public:
    static constexpr const char* kObjectName = "GamesServicesOverlay";

    // Replaces the overlay on screen, if any, with this view.
    static GamesServicesOverlay* Show(engine::World& world, const platform::GamesScreenView& view);
    void Close();
    // The lines on screen, for tests and the dump.
    const std::vector<std::string>& Lines() const { return lines_; }

    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<GamesServicesOverlay>&) {}

  private:
    // The cancel listener it added to the scene's event system, taken back when it goes.
    engine::Ref<engine::EventSystem> events_;
    engine::Ref<engine::Object> previousSelection_;
    int cancelListener_ = 0;
    std::vector<std::string> lines_;
};

// "83.470 s": leaderboards hold milliseconds.
std::string FormatBestTime(int64_t milliseconds);

}  // namespace game
