#pragma once
// The eleven languages the game speaks, by index (the global preference "languageIndex"), the
// system language that selects each, and the font each needs.
#include <string_view>

namespace game {

namespace languages {
inline constexpr int kEnglish = 0;
inline constexpr int kFrench = 1;
inline constexpr int kSpanish = 2;
inline constexpr int kGerman = 3;
inline constexpr int kChineseSimplified = 4;
inline constexpr int kChineseTraditional = 5;
inline constexpr int kItalian = 6;
inline constexpr int kJapanese = 7;
inline constexpr int kKorean = 8;
inline constexpr int kPortuguese = 9;
inline constexpr int kRussian = 10;
inline constexpr int kCount = 11;
}  // namespace languages

// A system locale ("de", "pt-BR", "zh_TW", "zh-Hant-HK") to a language index. Chinese is
// Traditional for Taiwan, Hong Kong and Macao or an explicit Hant script, Simplified otherwise;
// any language the game does not speak is English (0).
int LanguageIndexForLocale(std::string_view locale);

// Which of the loader's five font slots a language uses: Chinese 1, Japanese 2, Korean 3,
// Russian 4, the Latin-script languages 0.
int FontSlotForLanguage(int languageIndex);

// The engine font slot of a font name used by the loader ("Latin", "ChineseSimplified", ...);
// 0 for an unknown name.
int EngineFontSlotForName(std::string_view fontName);

}  // namespace game
