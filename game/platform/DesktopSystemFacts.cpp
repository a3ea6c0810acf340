/*
 * Works out the locale: a configured one wins, then SDL's first preferred one, where pt and BR
 * give pt-BR, and en if SDL names none.
 */
#include "game/platform/DesktopSystemFacts.h"

#include <SDL.h>

namespace game::platform {

std::string DesktopSystemFacts::Locale() const {
    if (!settings_.locale.empty()) return settings_.locale;
    std::string tag = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        // The caller must free SDL's list; tag already holds copies of its strings.
        SDL_free(locales);
    }
    return tag;
}

}  // namespace game::platform
