// The executable started on a scene other than the boot, as a developer does with --scene: the
// scene speaks the language the boot would have loaded, and nothing is stored for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

struct Started {
    // The value std::system returns: 0 means the run succeeded, but a failure is not necessarily
    // the program's plain exit code.
    int exitCode = -1;
    Json dump;
};

// Runs a few headless frames of `scene` with the system language `locale`, on `prefs`.
Started Start(const engine::testing::TempDir& dir, const std::string& scene, const std::string& locale) {
    const std::string dump = (dir / "dump.json").string();
    // The variables in front select drivers that need no screen or sound device. The game's output
    // goes to a file in the case's folder, which keeps the test log readable.
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
        TAVO_BINARY_DIR "/tavo --headless --frames 5 --content " TAVO_SOURCE_DIR "/content --scene " + scene +
        " --prefs " + (dir / "prefs.sqlite3").string() + " --setting services.locale=" + locale + " --dump " +
        dump + " > " + (dir / "out.txt").string() + " 2>&1";
    Started started;
    started.exitCode = std::system(command.c_str());
    std::ifstream file(dump);
    // Parsing without exceptions turns a missing or broken dump into a discarded value, which the
    // caller's is_object check catches.
    started.dump = Json::parse(file, nullptr, false);
    return started;
}

TEST(DirectStart, TheSceneSpeaksTheStoredLanguageElseTheSystemsAndStoresNothing) {
    struct Case {
        const char* name;
        int stored;  // -1: no language stored yet
        const char* locale;
        const char* world1Title;
        const char* font;
    };
    const Case cases[] = {
        {"nothing stored: the system's language", -1, "fr", "Prairies ensoleillées", "Latin"},
        {"a stored language wins over the system's", 7, "fr", "ひだまりの草原", "Japanese"},
        {"a stored index the game does not know: the first language", 42, "de", "Sunny Meadows", "Latin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps a language stored by one out of the next.
        const engine::testing::TempDir dir("tavo-direct-start");
        // The inner block closes the store before the game opens the same file in another process.
        // The flush is asserted because an unwritten index would make the case test something
        // else.
        if (c.stored >= 0) {
            engine::PreferencesStore store((dir / "prefs.sqlite3").string());
            store.SetInt("languageIndex", c.stored);
            ASSERT_TRUE(store.Flush());
        }
        // Any scene but the boot will do; this one runs without the step that normally loads the
        // texts.
        const Started started = Start(dir, "LevelSelect", c.locale);
        ASSERT_EQ(started.exitCode, 0);
        ASSERT_TRUE(started.dump.is_object());
        const Json& global = started.dump["global"];
        EXPECT_EQ(global["isLocalized"], true);
        EXPECT_EQ(global["fontAsset"], c.font);
        // The title is compared as translated text, which shows that the right table was loaded
        // and not merely that some table was.
        EXPECT_EQ(global["localizedText"]["world1Title"], c.world1Title);
        if (c.stored < 0)
            EXPECT_FALSE(started.dump["prefs"].contains("languageIndex"))
                << "only the boot stores a language";
        else
            EXPECT_EQ(started.dump["prefs"]["languageIndex"], c.stored) << "the stored key is left alone";
    }
}

// The counterpart to the cases above: on an empty store the boot scene picks German from the
// system and does write its index, 3.
TEST(DirectStart, TheBootSceneStillChoosesAndStoresTheLanguageItself) {
    const engine::testing::TempDir dir("tavo-direct-start");
    const Started started = Start(dir, "LocalizationLoader", "de");
    ASSERT_EQ(started.exitCode, 0);
    EXPECT_EQ(started.dump["global"]["localizedText"]["world1Title"], "Sonnige Wiesen");
    EXPECT_EQ(started.dump["prefs"]["languageIndex"], 3);
}

}  // namespace
}  // namespace game::testing
