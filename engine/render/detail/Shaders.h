#pragma once
// Internal: the GLSL bodies, without a #version line (GlProgram adds the right one).
namespace engine::detail {

inline constexpr const char* kStandardVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform mat4 u_shadowMatrix;
uniform vec2 u_tiling;
uniform float u_shadowNormalOffset;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shadowPos;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = u_normalMatrix * a_normal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    v_worldPos = world.xyz;
    v_normal = n;
    v_uv = a_uv * u_tiling;
    v_color = a_color;
    // Looking the shadow up a little off the surface keeps lit faces free of acne.
    v_shadowPos = (u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0)).xyz;
    gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kStandardFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadowPos;
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform float u_lit;
uniform float u_useVertexColor;
uniform float u_receiveShadows;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform float u_shadowBias;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform float u_rim;
uniform vec3 u_emission;
uniform vec4 u_fog;
uniform vec3 u_fogColor;

float ShadowAmount() {
    vec3 p = v_shadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - u_shadowBias;
#ifdef SOFT_SHADOWS
    // Four bilinear comparisons half a texel apart: a soft 3x3-texel edge for the price of four.
    float h = 0.5 * u_shadowTexel;
    float sum = texture(u_shadowMap, vec3(p.xy + vec2(-h, -h), z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(h, -h), z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(-h, h), z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(h, h), z));
    return sum * 0.25;
#else
    // One bilinear comparison: a 2x2-texel edge, for renderers where every lookup counts.
    return texture(u_shadowMap, vec3(p.xy, z));
#endif
}

void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    if (u_useVertexColor > 0.5) base *= v_color;
    vec3 color = base.rgb;
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        float ndl = dot(n, u_lightDir);
        // Soft toon: a lit and a shaded tone with a short blend between, so shapes read at a glance,
        // with a little of the plain falloff kept so the lit faces of a box still differ.
        float direct = mix(smoothstep(-0.05, 0.25, ndl), clamp(ndl, 0.0, 1.0), 0.35);
        float shadow = u_receiveShadows > 0.5 ? ShadowAmount() : 1.0;
        direct *= 1.0 - u_shadowStrength * (1.0 - shadow);
        vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
        vec3 toView = normalize(u_cameraPos - v_worldPos);
        float facing = 1.0 - max(dot(n, toView), 0.0);
        // A rim of light on silhouettes lifts characters off the background on a small screen;
        // floors seen edge-on would glow with it, so surfaces facing up get none.
        float rim = smoothstep(0.55, 0.9, facing) * u_rim * (0.35 + 0.65 * direct);
        rim *= 1.0 - smoothstep(0.6, 0.95, n.y);
        color = base.rgb * (ambient + u_lightColor * direct) + rim * (u_lightColor * 0.6 + ambient * 0.4);
    }
    color += u_emission;
    if (u_fog.z > 0.5) {
        float f = clamp((length(v_worldPos - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0);
        color = mix(color, u_fogColor, f);
    }
    o_color = vec4(color, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightViewProj;
uniform mat4 u_model;
void main() {
    gl_Position = u_lightViewProj * (u_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {
}
)";

inline constexpr const char* kSkyVertex = R"(
// A full-screen triangle at the far plane, drawn after the opaque meshes so only open sky is shaded.
// The view ray is linear across the screen, so it is worked out per corner and interpolated.
uniform vec3 u_rayRight;
uniform vec3 u_rayUp;
uniform vec3 u_rayForward;
out vec3 v_ray;
out float v_screenY;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    v_ray = u_rayForward + u_rayRight * ndc.x + u_rayUp * ndc.y;
    v_screenY = ndc.y * 0.5 + 0.5;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 v_ray;
in float v_screenY;
layout(location = 0) out vec4 o_color;
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform float u_orthographic;
void main() {
    float t = u_orthographic > 0.5 ? v_screenY : clamp(normalize(v_ray).y, 0.0, 1.0);
    // Quick to leave the horizon colour, slow to reach the zenith colour.
    t = 1.0 - (1.0 - t) * (1.0 - t);
    o_color = vec4(mix(u_bottom, u_top, t), 1.0);
}
)";

}  // namespace engine::detail
