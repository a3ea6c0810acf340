// The title screen: which logo shows, what each key does, and the TV rules.
#include "tests/game/frontend/FrontEndRun.h"

#include "engine/core/World.h"
#include "game/frontend/TavoTitleScreen.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

constexpr float kTitleReady = 1.2f;

class TitleScreenTest : public FrontEndRun {};

TEST_F(TitleScreenTest, TheLogoFollowsTheLanguage) {
    struct Case {
        // Empty means that no language has been stored, as on a first start.
        std::optional<int> language;
        const char* shown;
    };
    // Indices 4 and 5 have logos of their own. 3 and 6 are their neighbours on either side and
    // guard the edges of that range.
    const Case cases[] = {
        {std::nullopt, "Title3D"},      {0, "Title3D"}, {3, "Title3D"}, {4, "TitleChineseSimplified"},
        {5, "TitleChineseTraditional"}, {6, "Title3D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.value_or(-1));
        Json dump = Play("TitleScreen", 0.1f, {}, [&c](auto& store) {
            if (c.language) store.SetInt("languageIndex", *c.language);
        });
        // Checks all three logos, so a second one left showing behind the right one fails too.
        for (const char* logo : {"Title3D", "TitleChineseSimplified", "TitleChineseTraditional"})
            EXPECT_EQ(ObjectActive(dump, std::string("TitleCanvas/Logo/") + logo),
                      std::string(logo) == c.shown)
                << logo;
        // The framework calls these once per test, so the loop calls them itself to keep one
        // case's state from the next. After the last case SetUp has run once more, which pairs
        // with the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenTest, Keys) {
    struct Case {
        const char* name;
        Press press;
        bool slotsOpen;
        bool quit;
        // The number of calls expected, not a yes or no, so a page opened twice by one press
        // fails.
        int moreGames;
    };
    // A press without a third member uses the default device. The Escape case sends Menu and
    // Cancel in one press, and Menu has to win, since Cancel alone quits.
    const Case cases[] = {
        {"Submit opens the slots", {kTitleReady, {"Submit"}}, true, false, 0},
        {"Escape is Menu and Cancel: it opens the slots and does not quit",
         {kTitleReady, {"Menu", "Cancel"}},
         true,
         false,
         0},
        {"Cancel quits", {kTitleReady, {"Cancel"}}, false, true, 0},
        {"Option2 shows the maker's games", {kTitleReady, {"Option2"}}, false, false, 1},
        {"Submit with Option1 opens only the slots", {kTitleReady, {"Submit", "Option1"}}, true, false, 0},
        {"a remote's Back never quits", {kTitleReady, {"Cancel"}, "remote"}, false, false, 0},
        {"nor does a remote's Option2 open a page", {kTitleReady, {"Option2"}, "remote"}, false, false, 0},
        {"keys before the menu has risen do nothing", {0.05f, {"Submit"}}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json dump = Play("TitleScreen", 2.5f, {c.press});
        EXPECT_EQ(ObjectActive(dump, "SaveSelectCanvas"), c.slotsOpen);
        // Quitting is read from the log, as the test process itself has to go on to the next case.
        EXPECT_EQ(LogMentions(dump, "quitting at the player's request"), c.quit);
        EXPECT_EQ(ServiceArguments(dump, "SvRelayShowMoreGames").size(), static_cast<size_t>(c.moreGames));
        TearDown();
        SetUp();
    }
}

TEST_F(TitleScreenTest, TheTitleTakesNoInputWhileTheSlotsAreOpenAndBackReturnsIt) {
    // Option2 opens the erase dialogue, the first Cancel closes it, the second goes back.
    Json dump =
        Play("TitleScreen", 4.2f,
             {{kTitleReady, {"Submit"}}, {2.0f, {"Option2"}}, {2.4f, {"Cancel"}}, {3.0f, {"Cancel"}}});
    // On the title itself this key makes one such call, as the Keys test shows, so zero means the
    // title ignored it at 2.0 s.
    EXPECT_EQ(ServiceArguments(dump, "SvRelayShowMoreGames").size(), 0u) << "Option2 belonged to the slots";
    EXPECT_FALSE(LogMentions(dump, "quitting")) << "Cancel belonged to the slots";
    EXPECT_FALSE(ObjectActive(dump, "SaveSelectCanvas"));
    auto* title = App().GetWorld().Find("TitleCanvas")->GetComponent<TavoTitleScreen>();
    // The run ends 1.2 s after the second Cancel, which gives the title time to finish showing
    // before focus is checked.
    EXPECT_TRUE(title->isFocus) << "the title's Show animation handed focus back";
    EXPECT_TRUE(ObjectActive(dump, "TitleCanvas/Menu/StartButton"));
}

}  // namespace
}  // namespace game::testing
