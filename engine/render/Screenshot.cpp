/*
 * Chooses the folder and a free file name for a screenshot; it only builds paths and creates
 * neither folder nor file.
 */
#include "engine/render/Screenshot.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {

// The XDG_PICTURES_DIR line of ~/.config/user-dirs.dirs, with $HOME expanded.
std::filesystem::path UserDirsPictures(const std::filesystem::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset.
    std::filesystem::path file =
        (config && *config ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Pics" loses six characters and becomes "Pics"; with its slash kept, "/Pics" would
        // be absolute and operator/ would discard home.
        if (value.starts_with("$HOME"))
            return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        // Other relative values are passed over and the search goes on to later lines.
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path ScreenshotFolder() {
    std::filesystem::path pictures;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) pictures = env;
    const char* homeEnv = std::getenv("HOME");
    std::filesystem::path home = homeEnv && *homeEnv ? homeEnv : std::filesystem::temp_directory_path();
    // Reached only when the environment gave nothing; an unreadable file yields an empty path,
    // which leads to the default below.
    if (pictures.empty()) pictures = UserDirsPictures(home);
    if (pictures.empty()) pictures = home / "Pictures";
    return pictures / "DorlaScreenshots";
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "Screenshot_%Y-%m-%d_%H-%M-%S", &local);
    std::filesystem::path path = folder / (std::string(stamp) + ".png");
    // Suffixes start at 2 because the plain name is the first; the bound ends the search at
    // "_999".
    for (int n = 2; std::filesystem::exists(path) && n < 1000; ++n)
        path = folder / (std::string(stamp) + "_" + std::to_string(n) + ".png");
    return path;
}

}  // namespace engine
