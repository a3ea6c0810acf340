/*
 * Decides whether an address may be opened by checking its scheme, then the first character after
 * it, then every character for ones that are refused.
 */
#include "game/platform/PageOpener.h"

namespace game::platform {

bool IsOpenablePage(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // The bare scheme is refused too, which also makes the later read of url[8] valid.
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    const char first = url[kScheme.size()];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace game::platform
