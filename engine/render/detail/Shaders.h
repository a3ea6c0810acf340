/*
 * Holds the GLSL for three passes: lit or unlit surfaces, the depth-only shadow map, and the sky.
 * The vertex stages of the first two read the model matrix from the same attribute locations, so
 * one set of instance data can feed both. The surface pass then looks up the depths the shadow
 * pass wrote, while the sky needs no vertex data. Each #ifdef on an input of a fragment stage has
 * to match the one on the vertex output it reads, or the pair won't link.
 */
#pragma once
// Internal: the GLSL bodies, without a #version line (GlProgram adds the right one).
namespace engine::detail {

// The standard surface, one program per material combination (ShaderVariants.h sets the
// defines): LIT, TEXTURED, VERTEX_COLORS, RIM, FOG, SHADOWS, SOFT_SHADOWS. Software GL shades every
// pixel on the CPU, so a term a material does not use is compiled out rather than skipped by a
// uniform flag. Per-instance data (model matrix, colour, emission and rim) comes in as vertex
// attributes: an array for instanced draws, constant values for single ones.
inline constexpr const char* kStandardVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_emissionRim;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
out vec4 v_color;
flat out vec3 v_emission;
#ifdef TEXTURED
uniform vec2 u_tiling;
out vec2 v_uv;
#endif
#if defined(FOG) || defined(RIM) || defined(DROP_SHADOWS)
// Linear across a triangle, so interpolating it is exact; the fragment only takes its length.
out vec3 v_toView;
#endif
#ifdef LIT
out vec3 v_normal;
#endif
#ifdef RIM
flat out float v_rim;
#endif
#ifdef SHADOWS
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;
out vec3 v_shadowPos;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
#ifdef OUTLINE
    // The width rides in the rim slot; the shell grows along the world-space normal.
    world.xyz += normalize(mat3(model) * a_normal) * i_emissionRim.w;
#endif
    v_color = i_color;
#ifdef VERTEX_COLORS
    v_color *= a_color;
#endif
    v_emission = i_emissionRim.rgb;
#ifdef TEXTURED
    v_uv = a_uv * u_tiling;
#endif
#if defined(FOG) || defined(RIM) || defined(DROP_SHADOWS)
    v_toView = u_cameraPos - world.xyz;
#endif
#ifdef LIT
    // The cofactor matrix is the inverse transpose up to scale, and stays defined for an object
    // squashed flat; the determinant's sign keeps mirrored objects' normals outward.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = cofactor * a_normal * sign(dot(c0, cross(c1, c2)));
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    v_normal = n;
#ifdef SHADOWS
    // Looking the shadow up a little off the surface keeps lit faces free of acne.
    v_shadowPos = (u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0)).xyz;
#endif
#endif
#ifdef RIM
    v_rim = i_emissionRim.w;
#endif
    gl_Position = u_viewProj * world;
}
)";

// Order matters in main: shadows scale only the direct light, drop shadows darken the lit sum, rim
// and emission are added after that, and fog covers everything. Toon light at ndl = 0.25 is 0.65 *
// 1 + 0.35 * 0.25, about 0.74; below -0.05 it is zero. ShadowAmount returns 1 for fully lit, also
// outside the map. DropShade takes the strongest blob, so overlapping ones don't add up, and
// u_cameraPos - v_toView recovers the world position. With fog from 10 to 50, u_fog is (10,
// 0.025), and a point 30 away is half fogged.
inline constexpr const char* kStandardFragment = R"(
in vec4 v_color;
flat in vec3 v_emission;
layout(location = 0) out vec4 o_color;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#if defined(FOG) || defined(RIM) || defined(DROP_SHADOWS)
in vec3 v_toView;
#endif
#ifdef LIT
in vec3 v_normal;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
#endif
#ifdef RIM
flat in float v_rim;
#endif
#ifdef FOG
uniform vec2 u_fog;  // start, 1 / (end - start)
uniform vec3 u_fogColor;
#endif
#ifdef SHADOWS
in vec3 v_shadowPos;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform float u_shadowBias;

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
#endif

#ifdef DROP_SHADOWS
uniform vec3 u_cameraPos;
uniform vec4 u_blobs[4];     // centre, radius (0: unused)
uniform vec4 u_blobShade[4]; // strength, 1 / fade height
// How much the drop shadows darken an upward-facing point below them.
float DropShade(vec3 p, vec3 n) {
    float shade = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec3 d = p - u_blobs[i].xyz;
        float r = max(u_blobs[i].w, 1e-4);
        float across = 1.0 - smoothstep(0.5 * r, r, length(d.xz));
        float height = -d.y;
        float below = step(0.0, height) * clamp(1.0 - height * u_blobShade[i].y, 0.0, 1.0);
        shade = max(shade, across * below * u_blobShade[i].x);
    }
    return shade * smoothstep(0.3, 0.7, n.y);
}
#endif

void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, u_lightDir);
    // Soft toon: a lit and a shaded tone with a short blend between, so shapes read at a glance,
    // with a little of the plain falloff kept so the lit faces of a box still differ.
    float direct = mix(smoothstep(-0.05, 0.25, ndl), clamp(ndl, 0.0, 1.0), 0.35);
#ifdef SHADOWS
    direct *= 1.0 - u_shadowStrength * (1.0 - ShadowAmount());
#endif
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + u_lightColor * direct);
#ifdef DROP_SHADOWS
    color *= 1.0 - DropShade(u_cameraPos - v_toView, n);
#endif
#ifdef RIM
    float facing = 1.0 - max(dot(n, normalize(v_toView)), 0.0);
    // A rim of light on silhouettes lifts characters off the background on a small screen;
    // floors seen edge-on would glow with it, so surfaces facing up get none.
    float rim = smoothstep(0.55, 0.9, facing) * v_rim * (0.35 + 0.65 * direct);
    rim *= 1.0 - smoothstep(0.6, 0.95, n.y);
    color += rim * (u_lightColor * 0.6 + ambient * 0.4);
#endif
#endif
    color += v_emission;
#ifdef FOG
    float f = clamp((length(v_toView) - u_fog.x) * u_fog.y, 0.0, 1.0);
    color = mix(color, u_fogColor, f);
#endif
    o_color = vec4(color, base.a);
}
)";

// Transforms positions into the light's clip space for the depth map. Only position and the model
// columns are declared, at the locations the standard shader uses, so the same vertex and instance
// layouts work here and the other enabled attributes are ignored. The model matrix is built the
// same way as there; if the two differed, shadows would come away from their objects. The brackets
// keep the work to two matrix-by-vector products per vertex instead of a full matrix product.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_lightViewProj * (model * vec4(a_position, 1.0));
}
)";

// The body is empty because the depth pass needs no colour: the rasteriser writes each fragment's
// depth itself. Texture alpha plays no part, so a mesh casts the shadow of its whole geometry.
inline constexpr const char* kShadowFragment = R"(
void main() {
}
)";

// Drawn as three vertices with no attributes. gl_VertexID 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), so ndc is (-1,-1), (3,-1) and (-1,3), which covers the screen with one triangle.
// v_screenY reaches 2 at the top corner but runs from 0 to 1 over the visible part. Depth comes
// out as exactly 1, so against a buffer cleared to 1 the depth test must accept equal values, as
// GL_LEQUAL does.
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

// Layers go on from back to front: gradient, clouds, sun, then horizon fog, which can therefore
// hide the sun low down. An orthographic view has parallel rays, so the gradient follows screen
// height instead of ray height. Halfway up, t = 0.5 gives k = 0.75, already three quarters of the
// top colour; below the horizon t stays 0. The 0.15 added to ray.y keeps the cloud coordinates
// finite near the horizon. A cover of 0.5 puts the cloud edge between noise 0.5 and 0.9. The sun
// is added, so its disc can exceed 1.
inline constexpr const char* kSkyFragment = R"(
in vec3 v_ray;
in float v_screenY;
layout(location = 0) out vec4 o_color;
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform float u_orthographic;
#ifdef SUN
uniform vec3 u_sunDir;    // toward the sun
uniform vec3 u_sunColor;
uniform vec2 u_sunCos;    // cosines of the disc's edge and of its glow's edge
#endif
#ifdef CLOUDS
uniform float u_cloudCover;
uniform vec2 u_cloudDrift;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x),
               u.y);
}
#endif
#ifdef HORIZON_FOG
uniform vec3 u_fogColor;
#endif
void main() {
    vec3 ray = normalize(v_ray);
    float t = u_orthographic > 0.5 ? v_screenY : clamp(ray.y, 0.0, 1.0);
    // Quick to leave the horizon colour, slow to reach the zenith colour.
    float k = 1.0 - (1.0 - t) * (1.0 - t);
    vec3 color = mix(u_bottom, u_top, k);
#ifdef CLOUDS
    if (ray.y > 0.0) {
        // A cloud layer overhead, seen through the ray; two octaves are enough at sky distance.
        vec2 p = ray.xz / (ray.y + 0.15) * 1.5 + u_cloudDrift;
        float n = Noise(p) * 0.65 + Noise(p * 2.7 + 7.3) * 0.35;
        float cover = smoothstep(1.0 - u_cloudCover, 1.15 - u_cloudCover * 0.5, n);
        cover *= smoothstep(0.0, 0.25, ray.y);  // thinning toward the horizon
        color = mix(color, vec3(1.0), cover * 0.85);
    }
#endif
#ifdef SUN
    float c = dot(ray, u_sunDir);
    float glow = smoothstep(u_sunCos.y, u_sunCos.x, c);
    color += u_sunColor * (0.25 * glow * glow + smoothstep(u_sunCos.x - 0.0004, u_sunCos.x, c));
#endif
#ifdef HORIZON_FOG
    color = mix(color, u_fogColor, 1.0 - smoothstep(0.0, 0.18, t));
#endif
    o_color = vec4(color, 1.0);
}
)";

}  // namespace engine::detail
