/*
 * Turns a scene's settings JSON into a RenderSettings value. FromScene passes the scene's settings
 * on to FromJson, which starts from the struct's defaults and overwrites them entry by entry, so
 * one bad entry does not stop the others from being read. Each complaint goes through Problem into
 * the caller's optional list.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// A null list means the caller does not want the messages, and the text is dropped.
void Problem(std::vector<std::string>* problems, std::string text) {
    if (problems) problems->push_back(std::move(text));
}

void ReadColor(const nlohmann::json& v, const char* where, glm::vec4& out,
               std::vector<std::string>* problems) {
    if (!ParseColor(v, out)) Problem(problems, std::string(where) + ": expected a colour, found " + v.dump());
}

}  // namespace

RenderSettings RenderSettings::FromJson(const nlohmann::json& settings, std::vector<std::string>* problems) {
    RenderSettings s;
    // Settings that are not an object, JSON null included, give plain defaults and report nothing.
    if (!settings.is_object()) return s;
    if (auto it = settings.find("fog"); it != settings.end()) {
        if (!it->is_object()) {
            Problem(problems, "fog: expected an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                // Name and type are tested together, so a known key with the wrong type, such as
                // "enabled": 1, falls through to the report at the end.
                if (key == "enabled" && value.is_boolean())
                    s.fogEnabled = value.get<bool>();
                else if (key == "color")
                    ReadColor(value, "fog.color", s.fogColor, problems);
                else if ((key == "start" || key == "end") && value.is_number())
                    (key == "start" ? s.fogStart : s.fogEnd) = value.get<float>();
                else
                    Problem(problems, "fog." + key + ": unknown or of the wrong type");
            }
        }
    }
    if (auto it = settings.find("ambient"); it != settings.end()) {
        if (it->is_object()) {
            for (const auto& [key, value] : it->items()) {
                if (key == "sky")
                    ReadColor(value, "ambient.sky", s.ambientSky, problems);
                else if (key == "ground")
                    ReadColor(value, "ambient.ground", s.ambientGround, problems);
                else
                    Problem(problems, "ambient." + key + ": unknown");
            }
        } else {
            // A single colour stands for both directions: it is read into the sky half and then
            // copied to the ground half.
            ReadColor(*it, "ambient", s.ambientSky, problems);
            s.ambientGround = s.ambientSky;
        }
    }
    if (auto it = settings.find("sky"); it != settings.end()) {
        if (it->is_object()) {
            for (const auto& [key, value] : it->items()) {
                // Numbers outside their range are clamped without a report: a sun of 45 becomes 30
                // and clouds of -1 become 0.
                if (key == "top")
                    ReadColor(value, "sky.top", s.skyTop, problems);
                else if (key == "bottom")
                    ReadColor(value, "sky.bottom", s.skyBottom, problems);
                else if (key == "sun" && value.is_number())
                    s.sunSize = std::clamp(value.get<float>(), 0.0f, 30.0f);
                else if (key == "clouds" && value.is_number())
                    s.cloudCover = std::clamp(value.get<float>(), 0.0f, 1.0f);
                else if (key == "horizonFog" && value.is_boolean())
                    s.horizonFog = value.get<bool>();
                else
                    Problem(problems, "sky." + key + ": unknown");
            }
        } else {
            ReadColor(*it, "sky", s.skyTop, problems);
            s.skyBottom = s.skyTop;
        }
    }
    return s;
}

RenderSettings RenderSettings::FromScene(const Scene& scene, std::vector<std::string>* problems) {
    return FromJson(scene.Settings(), problems);
}

}  // namespace engine
