/*
 * Hands https pages to SDL and records each decision; the address check comes first, so headless
 * runs refuse the same pages as real ones.
 */
#include "game/platform/DesktopPageOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace game::platform {

bool DesktopPageOpener::Open(std::string_view url) {
    if (!IsOpenablePage(url)) {
        engine::LogWarning("[Platform] not opening {}: only https pages are opened", url);
        record_.Add("RefusedPage", url);
        return false;
    }
    record_.Add("OpenPage", url);
    if (headless_) {
        engine::LogInfo("[Platform] headless: would open {}", url);
        return true;
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        engine::LogWarning("[Platform] cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace game::platform
