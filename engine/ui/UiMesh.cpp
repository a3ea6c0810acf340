/*
 * Collects triangles in draw order and starts a new batch wherever the texture or clip changes.
 * SetTexture and SetClip only record state; Quad and Triangle fetch the batch through Current
 * before appending indices, so each batch covers one contiguous index range.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = {};
    clipped_ = false;
}

void UiMesh::SetTexture(UiTexture texture) {
    texture_ = texture;
}

void UiMesh::SetClip(bool clipped, const UiRect& clipPixels) {
    clipped_ = clipped;
    clip_ = clipPixels;
}

UiBatch& UiMesh::Current() {
    if (batches_.empty()) {
        batches_.push_back({texture_, clipped_, clip_, static_cast<uint32_t>(indices_.size()), 0});
        return batches_.back();
    }
    UiBatch& last = batches_.back();
    // The rectangles matter only when clipping is on, so a leftover clip_ does not split unclipped
    // batches.
    bool sameClip =
        last.clipped == clipped_ && (!clipped_ || (last.clip.min == clip_.min && last.clip.max == clip_.max));
    if (last.texture == texture_ && sameClip) return last;
    batches_.push_back({texture_, clipped_, clip_, static_cast<uint32_t>(indices_.size()), 0});
    return batches_.back();
}

void UiMesh::Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
    // Rejected before Current, so an invisible or empty quad opens no batch.
    if (color.a <= 0.0f || p1.x <= p0.x || p1.y <= p0.y) return;
    UiBatch& batch = Current();
    float c = Coverage() ? 1.0f : 0.0f;
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({p0, uv0, color, c});
    vertices_.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color, c});
    vertices_.push_back({p1, uv1, color, c});
    vertices_.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color, c});
    // Corners run counter-clockwise from the bottom-left. With base 8 the indices are 8, 9, 10 and
    // 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void UiMesh::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    UiBatch& batch = Current();
    auto base = static_cast<uint32_t>(vertices_.size());
    float coverage = Coverage() ? 1.0f : 0.0f;
    for (UiVertex v : {a, b, c}) {
        // Overrides the caller's value, so coverage follows the current texture.
        v.coverage = coverage;
        vertices_.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
    batch.indexCount += 3;
}

}  // namespace engine
