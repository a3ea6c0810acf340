#pragma once
// A scene's look, from the "settings" block of its file:
//   "fog": {"enabled": true, "color": "#c8d8e8", "start": 30, "end": 120}   linear, by distance
//   "ambient": "#8090a0"  or  {"sky": "#a0b0c0", "ground": "#706050"}     light from everywhere
//   "sky": "#88aadd"  or  {"top": "#3a78d8", "bottom": "#cfe4f4"}        background of sky cameras
//          with optional {"sun": 4, "clouds": 0.4, "horizonFog": true}: a sun disc that many degrees
//          across where the main light comes from, a cloud cover 0..1 drifting with game time, and
//          the scene's fog colour over the horizon so fogged scenery melts into the sky
// Game code reads it too (the fog colour that fog-matched materials copy).
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Scene;

struct RenderSettings {
    bool fogEnabled = false;
    glm::vec4 fogColor{0.78f, 0.85f, 0.92f, 1.0f};
    float fogStart = 30.0f;                              ///< world units from the camera where fog begins
    float fogEnd = 120.0f;                               ///< where it is complete
    glm::vec4 ambientSky{0.45f, 0.5f, 0.6f, 1.0f};       ///< ambient on surfaces facing up
    glm::vec4 ambientGround{0.34f, 0.31f, 0.28f, 1.0f};  ///< ambient on surfaces facing down
    glm::vec4 skyTop{0.32f, 0.56f, 0.9f, 1.0f};
    glm::vec4 skyBottom{0.8f, 0.89f, 0.97f, 1.0f};
    float sunSize = 0.0f;     ///< degrees across; 0 draws no sun
    float cloudCover = 0.0f;  ///< 0 clear .. 1 overcast
    bool horizonFog = false;  ///< the fog colour takes over the sky toward the horizon (with fog on)

    // Missing keys keep the defaults; each bad entry is described in `problems`.
    static RenderSettings FromJson(const nlohmann::json& settings,
                                   std::vector<std::string>* problems = nullptr);
    static RenderSettings FromScene(const Scene& scene, std::vector<std::string>* problems = nullptr);
};

}  // namespace engine
