#pragma once
// The consent popup's own small translation table, read from a CSV asset: a header row (the id
// column, then one column per language whose header holds its code in brackets, "German [de]"),
// then one row per text id. A language is chosen by its code, falling back from "pt-BR" to "pt"
// and then to the first language; labels can take a font of their own per language.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "game/services/CsvReader.h"

namespace engine {
class Text;
}

namespace game {

struct FontOverride {
    /// Language codes, comma-separated ("zh-Hans, zh-CN"); spaces are ignored, matches are exact.
    std::string LanguageCode;
    /// The text labels' font slot for those languages.
    int Font = 0;

    static void DescribeFields(engine::StructFields<FontOverride>& f) {
        f.Field("LanguageCode", &FontOverride::LanguageCode);
        f.Field("Font", &FontOverride::Font);
    }
};

class LocalizationSettings : public engine::Component {
    ENGINE_COMPONENT(LocalizationSettings, engine::Component)
  public:
    /// The CSV asset, a path under the content folder.
    std::string LocalizationCsv;
    std::vector<FontOverride> FontOverrides;

    std::string CurrentLanguageCode;
    std::string CurrentTranslatedLanguage;

    // Reads the table from text (the asset is read this way at creation).
    void LoadCsv(std::string_view text);
    // An empty code asks the system for its language.
    void SetLanguage(std::string_view code);
    // The id's text; the id itself (and an error) when there is none.
    std::string Get(std::string_view id) const;
    void SetLabel(engine::Text* label, std::string_view id) const;

    const std::vector<std::string>& Headers() const { return csvHeaders; }
    const std::vector<CsvRow>& Rows() const { return csvRows; }

    void OnCreate() override;
    static void Describe(engine::TypeBuilder<LocalizationSettings>& t);

  private:
    size_t ClosestColumn(std::string code) const;

    std::vector<std::string> csvHeaders;
    std::vector<CsvRow> csvRows;
    std::map<std::string, std::string, std::less<>> currentTranslations;
};

}  // namespace game
