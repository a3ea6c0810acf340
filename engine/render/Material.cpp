/*
 * Parses, stores and writes surface settings. Read takes the JSON keys one by one and stores each
 * straight into its field; underscore keys go through SetFloat or SetColor, which send the
 * built-in names to fields and other names to two name-value lists. Write builds JSON from fields
 * and both lists. TextureAsset loads the texture on demand from the root folder that Read stored.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/AssetPaths.h"
#include "engine/render/Texture.h"

namespace engine {

// Writes `out` only on success, so callers can pass a live field and keep its old value when
// parsing fails.
bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.size() != 7 && text.size() != 9) return false;
        if (text[0] != '#') return false;
        glm::vec4 c(1.0f);
        // Takes two digits per channel: "#ff8800" gives 255, 136 and 0, stored as 1, 0.533 and 0.
        // Without a fourth pair, alpha keeps its starting value of 1.
        for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
            char digits[3] = {text[i], text[i + 1], 0};
            char* end = nullptr;
            long v = std::strtol(digits, &end, 16);
            if (end != digits + 2) return false;
            c[static_cast<int>(channel)] = static_cast<float>(v) / 255.0f;
        }
        out = c;
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            // Array numbers are stored without a clamp, so 2.5 stays 2.5.
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        out = c;
        return true;
    }
    return false;
}

namespace {

// A linear search. The pointer leads into the vector, so it must not be kept across a later
// insertion, which can move the elements.
template <typename T>
T* FindProperty(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}
template <typename T>
const T* FindProperty(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}

// Written as numbers, not as hex text, which would round to steps of 1/255 and could not hold
// values above 1.
nlohmann::json ColorJson(const glm::vec4& c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

// The built-in names are tested first so that they change the fields that drawing uses. Other
// names overwrite their entry or add one, so a name appears once in the list.
void Material::SetFloat(std::string_view property, float value) {
    if (property == "_fade")
        fade = value;
    else if (property == "_rim")
        rim = value;
    else if (float* existing = FindProperty(floats_, property))
        *existing = value;
    else
        floats_.emplace_back(std::string(property), value);
}

// The fallback is also returned for a name that was stored only as a colour, as the two lists are
// separate.
float Material::GetFloat(std::string_view property, float fallback) const {
    if (property == "_fade") return fade;
    if (property == "_rim") return rim;
    const float* existing = FindProperty(floats_, property);
    return existing ? *existing : fallback;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (property == "_color")
        color = value;
    else if (property == "_emission")
        emission = glm::vec3(value);
    else if (glm::vec4* existing = FindProperty(colors_, property))
        *existing = value;
    else
        colors_.emplace_back(std::string(property), value);
}

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
    if (property == "_color") return color;
    if (property == "_emission") return glm::vec4(emission, 1.0f);
    const glm::vec4* existing = FindProperty(colors_, property);
    return existing ? *existing : fallback;
}

// True for the four built-in names even if nobody has set them, since they are fields with
// defaults.
bool Material::HasProperty(std::string_view property) const {
    return property == "_color" || property == "_fade" || property == "_rim" || property == "_emission" ||
           FindProperty(floats_, property) || FindProperty(colors_, property);
}

// Looks the texture up again only when the name differs from the last one resolved, so a null
// result is kept too and not retried on each call. It updates the mutable cache although it is
// const, and the returned reference shows the new texture after a later change.
const std::shared_ptr<const Texture>& Material::TextureAsset() const {
    if (!textureResolved_ || loadedTexture_ != texture) {
        textureResolved_ = true;
        loadedTexture_ = texture;
        textureAsset_ =
            texture.empty() ? nullptr : Texture::Get(texture, root_.empty() ? AssetRoot() : root_);
    }
    return textureAsset_;
}

// Keys take effect as they are met, so a failure leaves the earlier ones applied. Callers that
// need all or nothing should read into a new material, as MaterialLibrary does.
bool Material::Read(const nlohmann::json& json, std::string& error, const std::filesystem::path& root) {
    if (!json.is_object()) {
        error = "a material must be an object";
        return false;
    }
    // Kept for TextureAsset, which resolves the texture path later.
    root_ = root;
    auto fail = [&](const std::string& key, const char* expected) {
        error = "material key \"" + key + "\": expected " + expected;
        return false;
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "color") {
            if (!ParseColor(value, color)) return fail(key, "a colour");
        } else if (key == "outlineColor") {
            if (!ParseColor(value, outlineColor)) return fail(key, "a colour");
        } else if (key == "emission") {
            // A temporary, because the parser fills four channels and emission keeps three.
            glm::vec4 e;
            if (!ParseColor(value, e)) return fail(key, "a colour");
            emission = glm::vec3(e);
        } else if (key == "lit" || key == "vertexColors" || key == "doubleSided" || key == "fog" ||
                   key == "receiveShadows" || key == "alwaysCastShadows") {
            if (!value.is_boolean()) return fail(key, "true or false");
            bool b = value.get<bool>();
            if (key == "lit") lit = b;
            if (key == "vertexColors") vertexColors = b;
            if (key == "doubleSided") doubleSided = b;
            if (key == "fog") fog = b;
            if (key == "receiveShadows") receiveShadows = b;
            if (key == "alwaysCastShadows") alwaysCastShadows = b;
        } else if (key == "fade" || key == "rim" || key == "outline") {
            if (!value.is_number()) return fail(key, "a number");
            (key == "fade" ? fade : key == "rim" ? rim : outline) = value.get<float>();
        } else if (key == "texture") {
            if (!value.is_string()) return fail(key, "a texture path");
            texture = value.get<std::string>();
            // Only checks that the path resolves; loading waits for TextureAsset. An empty name
            // and "builtin:" names are no files, so they skip the check.
            if (!texture.empty() && !texture.starts_with("builtin:") && !ResolveAsset(root, texture))
                return fail(key, "a path inside the content folder");
        } else if (key == "tiling") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
                return fail(key, "[x, y]");
            tiling = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "blend") {
            // A value that isn't a string becomes empty text and ends in the same error as an
            // unknown mode.
            std::string mode = value.is_string() ? value.get<std::string>() : "";
            if (mode == "opaque")
                blend = BlendMode::Opaque;
            else if (mode == "transparent")
                blend = BlendMode::Transparent;
            else if (mode == "additive")
                blend = BlendMode::Additive;
            else
                return fail(key, "\"opaque\", \"transparent\" or \"additive\"");
        } else if (key == "comment") {
        } else if (key.starts_with("_")) {
            // The value's form picks the list: a number goes to SetFloat, anything else must parse
            // as a colour. "_fade": 0.5 therefore sets the same field as "fade": 0.5.
            glm::vec4 c;
            if (value.is_number())
                SetFloat(key, value.get<float>());
            else if (ParseColor(value, c))
                SetColor(key, c);
            else
                return fail(key, "a number or a colour");
        } else {
            error = "unknown material key \"" + key +
                    "\" (known: color, lit, blend, fade, texture, tiling, vertexColors, doubleSided, fog, "
                    "receiveShadows, alwaysCastShadows, rim, emission, outline, outlineColor, _property)";
            return false;
        }
    }
    return true;
}

nlohmann::json Material::Write() const {
    nlohmann::json j;
    j["color"] = ColorJson(color);
    j["lit"] = lit;
    j["blend"] = blend == BlendMode::Opaque        ? "opaque"
                 : blend == BlendMode::Transparent ? "transparent"
                                                   : "additive";
    j["fade"] = fade;
    // Texture, tiling and emission are left out while they hold their defaults.
    if (!texture.empty()) j["texture"] = texture;
    if (tiling != glm::vec2(1.0f)) j["tiling"] = {tiling.x, tiling.y};
    j["vertexColors"] = vertexColors;
    j["doubleSided"] = doubleSided;
    j["fog"] = fog;
    j["receiveShadows"] = receiveShadows;
    j["alwaysCastShadows"] = alwaysCastShadows;
    j["outline"] = outline;
    j["rim"] = rim;
    if (emission != glm::vec3(0.0f)) j["emission"] = {emission.r, emission.g, emission.b, 1.0f};
    for (const auto& [key, value] : floats_) j[key] = value;
    // Comes after the floats, so a name held in both lists is written as its colour.
    for (const auto& [key, value] : colors_) j[key] = ColorJson(value);
    return j;
}

}  // namespace engine
