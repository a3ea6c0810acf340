/*
 * Turns a system locale into a language index, and language indexes or font names into font slots,
 * keeping no state between calls. A locale is first cut into lower-case subtags; the first picks
 * the language and, for Chinese only, the later ones pick the script. The two slot functions use
 * separate numberings, so their results must not be mixed.
 */
#include "game/frontend/Languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace game {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string> Subtags(std::string_view locale) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the end so the last subtag is pushed too. "zh_TW.UTF-8" gives {"zh",
    // "tw"}; an empty locale gives one empty string, so callers can rely on front().
    for (size_t i = 0; i <= locale.size(); ++i) {
        // '.' and '@' end the tag in POSIX locales ("de_DE.UTF-8", "sr_RS@latin").
        if (i == locale.size() || locale[i] == '-' || locale[i] == '_' || locale[i] == '.' ||
            locale[i] == '@') {
            parts.push_back(Lower(locale.substr(start, i - start)));
            if (i < locale.size() && (locale[i] == '.' || locale[i] == '@')) break;
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

int LanguageIndexForLocale(std::string_view locale) {
    using namespace languages;
    const std::vector<std::string> tags = Subtags(locale);
    const std::string& language = tags.front();
    if (language == "fr") return kFrench;
    if (language == "es") return kSpanish;
    if (language == "de") return kGerman;
    if (language == "it") return kItalian;
    if (language == "ja") return kJapanese;
    if (language == "ko") return kKorean;
    if (language == "pt") return kPortuguese;
    if (language == "ru") return kRussian;
    if (language != "zh") return kEnglish;
    // The first tag that matches decides: "zh-Hans-HK" stops at "hans" and is Simplified, though
    // "hk" alone would give Traditional.
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "hans") return kChineseSimplified;
        if (tags[i] == "hant" || tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo")
            return kChineseTraditional;
    }
    return kChineseSimplified;
}

int FontSlotForLanguage(int languageIndex) {
    switch (languageIndex) {
        case languages::kChineseSimplified:
        case languages::kChineseTraditional:
            return 1;
        case languages::kJapanese:
            return 2;
        case languages::kKorean:
            return 3;
        case languages::kRussian:
            return 4;
        default:
            return 0;
    }
}

int EngineFontSlotForName(std::string_view fontName) {
    namespace fs = engine::font_slots;
    static constexpr std::array<std::pair<std::string_view, int>, fs::kCount> kNames{{
        {"Latin", fs::kLatin},
        {"ChineseSimplified", fs::kSimplifiedChinese},
        {"Japanese", fs::kJapanese},
        {"Korean", fs::kKorean},
        {"Cyrillic", fs::kCyrillic},
        {"ChineseTraditional", fs::kTraditionalChinese},
    }};
    for (const auto& [name, slot] : kNames)
        if (name == fontName) return slot;
    return fs::kLatin;
}

}  // namespace game
