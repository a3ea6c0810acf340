/*
 * Turns a view of the player's local profile into text lines and shows them over the game. Show
 * removes an earlier overlay, has LinesFor fill the title and lines, lays them out in two columns,
 * then takes the focus and adds a cancel listener. The Close button and Cancel run the same
 * callback, which ends in Close. OnDestroy takes back the listener and returns the focus.
 */
#include "game/services/GamesServicesOverlay.h"

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/services/ScreenBuilder.h"

namespace game {

namespace {

constexpr size_t kLinesPerColumn = 22;

// Returns the lines and writes the heading to `title`. `view.profile` must be set for each screen,
// and the id list for the screen that walks it.
std::vector<std::string> LinesFor(const platform::GamesScreenView& view, std::string& title) {
    std::vector<std::string> lines;
    const platform::LocalProfile& profile = *view.profile;
    switch (view.screen) {
        case platform::GamesScreen::Achievements: {
            title = fmt::format("Achievements  {} / {}", profile.achievements.size(),
                                view.achievementIds->size());
            for (const std::string& id : *view.achievementIds)
                lines.push_back(fmt::format("{}  {}", profile.achievements.count(id) ? "[x]" : "[ ]", id));
            break;
        }
        case platform::GamesScreen::Leaderboards: {
            title = "Leaderboards";
            size_t without = 0;
            for (const std::string& id : *view.leaderboardIds) {
                auto it = profile.bestScores.find(id);
                if (it == profile.bestScores.end()) {
                    ++without;
                    continue;
                }
                lines.push_back(fmt::format("{}  {}", id, FormatBestTime(it->second)));
            }
            if (without) lines.push_back(fmt::format("{} more without a time yet", without));
            break;
        }
        case platform::GamesScreen::OneLeaderboard: {
            title = view.leaderboardId;
            auto it = profile.bestScores.find(view.leaderboardId);
            lines.push_back(it == profile.bestScores.end() ? std::string("No time yet")
                                                           : "Your best: " + FormatBestTime(it->second));
            break;
        }
    }
    // Added after the switch so that it heads each kind of screen; it counts as a line and pushes
    // the last one of a full left column to the right.
    if (!profile.signedIn) lines.insert(lines.begin(), "Not signed in");
    return lines;
}

}  // namespace

// Splits into whole seconds and a remainder padded to three digits: 5007 becomes 5 and 7, printed
// as "5.007 s".
std::string FormatBestTime(int64_t milliseconds) {
    const int64_t whole = milliseconds / 1000;
    const int64_t rest = (milliseconds < 0 ? -milliseconds : milliseconds) % 1000;
    return fmt::format("{}.{:03} s", whole, rest);
}

GamesServicesOverlay* GamesServicesOverlay::Show(engine::World& world,
                                                 const platform::GamesScreenView& view) {
    if (engine::Object* old = world.FindIncludingInactive(kObjectName)) world.Destroy(old);
    engine::Object* root = screens::MakeCanvas(world, kObjectName, 300);
    auto* overlay = root->AddComponent<GamesServicesOverlay>();
    std::string title;
    overlay->lines_ = LinesFor(view, title);

    screens::MakePanel(world, root, "Dim", {640, 360}, {1280, 720}, {0, 0, 0, 0.75f});
    engine::Object* panel =
        screens::MakePanel(world, root, "Panel", {640, 360}, {1180, 660}, {0.11f, 0.14f, 0.25f, 1});
    screens::MakeLabel(world, panel, "Title", title, {590, 620}, {1100, 60}, 40);
    // Two columns of lines; the text labels lay out their own line breaks.
    std::string left, right;
    for (size_t i = 0; i < overlay->lines_.size(); ++i)
        (i < kLinesPerColumn ? left : right) += overlay->lines_[i] + "\n";
    screens::MakeLabel(world, panel, "Column1", left, {300, 320}, {540, 520}, 21, false);
    screens::MakeLabel(world, panel, "Column2", right, {880, 320}, {540, 520}, 21, false);
    // The callback holds a handle instead of a raw pointer, so a call that comes after the overlay
    // is gone does nothing.
    engine::Ref<GamesServicesOverlay> self = overlay;
    auto close = [self] {
        if (GamesServicesOverlay* o = self.Get(); o && !o->IsDestroyed()) o->Close();
    };
    engine::Button* closeButton = screens::MakeButton(world, panel, "Close", "Close", {590, 40}, close);
    overlay->previousSelection_ = screens::FocusOn(world, *root, closeButton);
    if (auto* events = world.FindFirst<engine::EventSystem>()) {
        overlay->events_ = events;
        overlay->cancelListener_ = events->AddCancelListener(close);
    }
    return overlay;
}

// The clean-up sits here and not in Close because an overlay replaced by Show is destroyed without
// Close. With no event system `events_` stays empty and there is no listener to remove.
void GamesServicesOverlay::OnDestroy() {
    if (engine::EventSystem* events = events_.Get()) events->RemoveCancelListener(cancelListener_);
    screens::GiveFocusBack(GetWorld(), previousSelection_.Get());
}

void GamesServicesOverlay::Close() {
    screens::NoteScreenClosed(GetWorld());
    GetWorld().Destroy(&GetObject());
}

}  // namespace game
