// tavo: the game's executable. Plays in a window by default; see --help for the headless options.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/ContentLibrary.h"
#include "game/frontend/DirectStartLanguage.h"
#include "game/main/GameSetup.h"

int main(int argc, char** argv) {
    engine::CommandLine options;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!options.Parse(args, error)) {
        std::fprintf(stderr, "tavo: %s (tavo --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    game::RegisterGameTypes();
    engine::Application app(options);
    if (!app.Init()) return 1;
    game::InstallGame(app);
    // A developer's --scene skips the boot: give the scene the language the boot would have.
    const std::string& boot = app.Content().Project().BootScene();
    if (!options.scene.empty() && options.scene != boot)
        game::LoadLanguageForDirectStart(app.GetWorld(), boot);
    return app.Run();
}
