#pragma once
// Where the screenshot key puts its pictures: "DorlaScreenshots/" in the user's pictures folder
// ($XDG_PICTURES_DIR, else the XDG user-dirs setting, else ~/Pictures), one PNG per press named
// after the local time.
#include <ctime>
#include <filesystem>

namespace engine {

std::filesystem::path ScreenshotFolder();
// "Screenshot_2024-05-01_14-03-27.png" in `folder`, with "_2", "_3"... when that name is taken.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder, std::time_t when);

}  // namespace engine
