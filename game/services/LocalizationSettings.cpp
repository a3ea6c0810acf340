/*
 * Loads translations from CSV and puts the chosen language's text on labels. OnCreate reads the
 * asset into csvHeaders and csvRows through LoadCsv; SetLanguage then picks a column and copies it
 * into currentTranslations, which Get and SetLabel read. The order matters: a table loaded after
 * SetLanguage changes no text until SetLanguage runs again, and labels already filled keep their
 * old text until SetLabel is called for them.
 */
#include "game/services/LocalizationSettings.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AssetName.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/platform/PlatformServices.h"

namespace game {

void LocalizationSettings::Describe(engine::TypeBuilder<LocalizationSettings>& t) {
    t.Field("LocalizationCsv", &LocalizationSettings::LocalizationCsv);
    t.Field("FontOverrides", &LocalizationSettings::FontOverrides);
}

void LocalizationSettings::OnCreate() {
    if (LocalizationCsv.empty()) return;
    const engine::ContentLibrary* content = engine::ContentLibrary::Of(GetWorld());
    if (!content || !engine::IsSafeAssetName(LocalizationCsv)) {
        engine::LogError("[GdprLocalization] cannot read the translations {}", LocalizationCsv);
        return;
    }
    std::ifstream file(content->Root() / LocalizationCsv, std::ios::binary);
    if (!file) {
        engine::LogError("[GdprLocalization] cannot read the translations {}", LocalizationCsv);
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    LoadCsv(text.str());
}

void LocalizationSettings::LoadCsv(std::string_view text) {
    // Old data goes first, so empty text leaves an empty table rather than the previous one.
    csvHeaders.clear();
    csvRows.clear();
    csvHeaders.reserve(50);
    csvRows.reserve(50);
    std::vector<CsvRow> rows = ParseCsv(text);
    if (rows.empty()) return;
    csvHeaders = std::move(rows.front());
    for (size_t i = 1; i < rows.size(); ++i) csvRows.push_back(std::move(rows[i]));
}

size_t LocalizationSettings::ClosestColumn(std::string code) const {
    for (char& c : code)
        if (c == '_') c = '-';
    auto find = [&](const std::string& marker) -> size_t {
        // Column 0 holds the ids, so the search starts at 1 and 0 can mean not found.
        for (size_t i = 1; i < csvHeaders.size(); ++i)
            if (csvHeaders[i].find(marker) != std::string::npos) return i;
        return 0;
    };
    if (size_t column = find("[" + code + "]")) return column;
    const size_t lastDash = code.rfind('-');
    // The last part is dropped, and only once: "pt_BR" has become "pt-BR" and now tries "[pt]",
    // while "zh-Hans-CN" tries "[zh-Hans]" but not "[zh]".
    if (lastDash != std::string::npos && lastDash > 0) {
        if (size_t column = find("[" + code.substr(0, lastDash) + "]")) return column;
    }
    engine::LogWarning(
        "[GdprLocalization] Locale header [{}] not found in translations file. Fallback to first language.",
        code);
    return 1;
}

void LocalizationSettings::SetLanguage(std::string_view code) {
    std::string chosen(code);
    if (chosen.empty()) chosen = platform::Platform().System().Locale();
    CurrentLanguageCode = chosen;
    currentTranslations.clear();
    const size_t column = ClosestColumn(chosen);
    // ClosestColumn returns 1 even when the table has no languages, hence the range check.
    CurrentTranslatedLanguage = column < csvHeaders.size() ? csvHeaders[column] : std::string();
    for (const CsvRow& row : csvRows) {
        if (row.empty() || row[0].empty()) continue;
        // A short row has no text in this language: left out, so Get reports it. A later row
        // with the same id replaces the earlier one.
        if (column >= row.size()) {
            currentTranslations.erase(row[0]);
            continue;
        }
        currentTranslations[row[0]] = row[column];
    }
}

std::string LocalizationSettings::Get(std::string_view id) const {
    if (auto it = currentTranslations.find(id); it != currentTranslations.end()) return it->second;
    engine::LogError("[GdprLocalization] Failed to get translations for id ({}), CurrentLocale ({})", id,
                     CurrentLanguageCode);
    return std::string(id);
}

void LocalizationSettings::SetLabel(engine::Text* label, std::string_view id) const {
    if (!label) return;
    label->text = Get(id);
    // The first override that lists the language wins; with no match the label keeps its font
    // slot.
    for (const FontOverride& override : FontOverrides) {
        std::string list;
        for (char c : override.LanguageCode)
            if (c != ' ') list += c;
        size_t start = 0;
        // "zh-Hans, zh-CN" is now "zh-Hans,zh-CN": the first pass stops at the comma at index 7,
        // the second starts at 8 and takes the rest, "zh-CN".
        while (start <= list.size()) {
            const size_t comma = list.find(',', start);
            const std::string_view code = std::string_view(list).substr(
                start, comma == std::string::npos ? std::string::npos : comma - start);
            // Compared with the code SetLanguage was asked for, not with the column it may have
            // fallen back to.
            if (code == CurrentLanguageCode) {
                label->fontSlot = override.Font;
                return;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
}

}  // namespace game
