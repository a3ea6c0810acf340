#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("border", &Image::border);
    t.Field("borderScale", &Image::borderScale);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Message("SetFillAmount", &Image::SetFillAmount);
}

namespace {

// Texture coordinates of a point given as a fraction of the rect (y up; images store rows top first).
glm::vec2 Uv(glm::vec2 fraction) {
    return {fraction.x, 1.0f - fraction.y};
}

// The point where a ray from the centre of the unit square at `angle` (radians, 0 = +x,
// counter-clockwise) leaves it, as a fraction of the square.
glm::vec2 SquareEdge(float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return glm::vec2(0.5f) + d * t;
}

}  // namespace

void Image::BuildMesh(const UiBuildContext& context, const RectTransform& rectTransform) {
    glm::vec4 drawColor = DrawColor();
    if (drawColor.a <= 0.0f) return;
    int spriteId = sprite.empty() ? -1 : context.sprites.Find(sprite);
    const SpriteCache::Sprite* image = spriteId >= 0 ? &context.sprites.Get(spriteId) : nullptr;
    context.mesh.SetTexture(image ? UiTexture{UiTextureKind::Sprite, spriteId} : UiTexture{});
    UiRect r = rectTransform.Rect().Scaled(context.canvasScale);
    glm::vec2 size = r.Size();
    if (size.x <= 0 || size.y <= 0) return;

    if (imageType == ImageType::Sliced && image && glm::any(glm::greaterThan(border, glm::vec4(0.0f)))) {
        glm::vec2 spriteSize{static_cast<float>(image->width), static_cast<float>(image->height)};
        // Border widths on screen, shrunk together when the rect is smaller than both borders.
        float pixelsPerBorder = borderScale * context.canvasScale * rectTransform.LossyScale().x;
        glm::vec4 b = border * pixelsPerBorder;
        float shrinkX = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
        float shrinkY = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
        b.x *= shrinkX, b.z *= shrinkX, b.y *= shrinkY, b.w *= shrinkY;
        const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
        const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
        const float us[4] = {0.0f, border.x / spriteSize.x, 1.0f - border.z / spriteSize.x, 1.0f};
        const float vs[4] = {1.0f, 1.0f - border.y / spriteSize.y, border.w / spriteSize.y, 0.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                context.mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                                  {us[i + 1], vs[j + 1]}, drawColor);
        return;
    }

    if (imageType == ImageType::Filled) {
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillMethod != FillMethod::Radial360) {
            bool horizontal = fillMethod == FillMethod::Horizontal;
            glm::vec2 f0{0.0f}, f1{1.0f};
            int axis = horizontal ? 0 : 1;
            if (fillOrigin == 0)
                f1[axis] = amount;
            else
                f0[axis] = 1.0f - amount;
            glm::vec2 p0 = r.min + f0 * size, p1 = r.min + f1 * size;
            context.mesh.Quad(p0, p1, Uv(f0), Uv(f1), drawColor);
            return;
        }
        // A fan from the centre, swept from the origin side through `amount` of a turn.
        constexpr float kPi = std::numbers::pi_v<float>;
        float start = -kPi / 2.0f + static_cast<float>(std::clamp(fillOrigin, 0, 3)) * kPi / 2.0f;
        float sweep = amount * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
        auto vertex = [&](glm::vec2 fraction) {
            return UiVertex{r.min + fraction * size, Uv(fraction), drawColor, 0.0f};
        };
        // The rect's edges are straight, so the fan needs points only where the sweep starts,
        // turns a corner and ends.
        float angles[8];
        int count = 0;
        angles[count++] = start;
        float direction = fillClockwise ? -1.0f : 1.0f;
        for (int k = -8; k <= 8 && count < 7; ++k) {
            float corner = kPi / 4.0f + static_cast<float>(k) * kPi / 2.0f;
            float along = (corner - start) * direction;
            if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) angles[count++] = corner;
        }
        // At most six corners: an insertion sort, which also keeps GCC's bounds checker calm.
        for (int i = 2; i < count; ++i) {
            for (int j = i; j > 1 && (angles[j] - angles[j - 1]) * direction < 0.0f; --j)
                std::swap(angles[j], angles[j - 1]);
        }
        angles[count++] = start + sweep;
        UiVertex center = vertex(glm::vec2(0.5f));
        for (int i = 0; i + 1 < count; ++i)
            context.mesh.Triangle(center, vertex(SquareEdge(angles[i])), vertex(SquareEdge(angles[i + 1])));
        return;
    }

    context.mesh.Quad(r.min, r.max, Uv({0, 0}), Uv({1, 1}), drawColor);
}

}  // namespace engine
