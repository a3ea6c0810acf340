/*
 * Builds the settings in layers: the defaults of the struct, then the project section, then the
 * command-line overrides, so a later layer wins. Both sources are turned into text and go through
 * Apply, which gives them the same keys and the same checks. A failed key is logged and leaves the
 * earlier value in place.
 */
#include "game/platform/ServicesSettings.h"

#include <optional>

#include "engine/core/Log.h"

namespace game::platform {

namespace {

// Matching is exact, including case; nullopt lets the caller keep the mode it has.
std::optional<SignInMode> ParseSignInMode(std::string_view text) {
    if (text == "accept") return SignInMode::Accept;
    if (text == "decline") return SignInMode::Decline;
    if (text == "never") return SignInMode::NeverAnswer;
    return std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// One key from text, as the command line gives it.
bool Apply(ServicesSettings& s, std::string_view key, const std::string& value) {
    // Finds the text field the key names; nullptr means it is a typed key or an unknown one. Text
    // is stored unchecked, so an empty value clears the field.
    std::string* text = key == "consentHost"        ? &s.consentHost
                        : key == "privacyPolicyUrl" ? &s.privacyPolicyUrl
                        : key == "moreGamesHost"    ? &s.moreGamesHost
                        : key == "storePageUrl"     ? &s.storePageUrl
                        : key == "applicationId"    ? &s.applicationId
                        : key == "analyticsKey"     ? &s.analyticsKey
                        : key == "locale"           ? &s.locale
                                                    : nullptr;
    if (text) {
        *text = value;
        return true;
    }
    if (key == "isTV") {
        auto b = ParseBool(value);
        // Assigned only on success, so isTV set to "yes" reports false and keeps the earlier
        // value.
        if (b) s.isTV = *b;
        return b.has_value();
    }
    if (key == "signInMode") {
        auto mode = ParseSignInMode(value);
        if (mode) s.signInMode = *mode;
        return mode.has_value();
    }
    return false;
}

}  // namespace

ServicesSettings ServicesSettings::Load(const nlohmann::json& section,
                                        const std::vector<std::pair<std::string, std::string>>& overrides) {
    // A section that is missing or not an object leaves these defaults for the overrides to work
    // on.
    ServicesSettings s;
    if (section.is_object()) {
        for (const auto& [key, value] : section.items()) {
            std::string text;
            if (value.is_string()) {
                text = value.get<std::string>();
            } else if (value.is_boolean()) {
                // Flags become the words ParseBool accepts. A JSON number is skipped below, so
                // isTV must be true or "1", not 1.
                text = value.get<bool>() ? "true" : "false";
            } else {
                engine::LogWarning("[Services] setting {} is not text or a flag; skipped", key);
                continue;
            }
            if (!Apply(s, key, text))
                engine::LogWarning("[Services] unknown or bad setting {}; skipped", key);
        }
    }
    constexpr std::string_view kPrefix = "services.";
    for (const auto& [path, value] : overrides) {
        // Matches only at the start of the path: "services.isTV" goes on as "isTV", while other
        // sections are passed over without a warning.
        if (path.rfind(kPrefix, 0) != 0) continue;
        const std::string_view key = std::string_view(path).substr(kPrefix.size());
        if (!Apply(s, key, value))
            engine::LogWarning("[Services] unknown or bad setting {}={}; skipped", path, value);
    }
    return s;
}

}  // namespace game::platform
