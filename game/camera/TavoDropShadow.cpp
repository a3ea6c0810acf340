/*
 * Keeps one child quad as the shadow and, after the frame's movement, casts a ray straight down to
 * place, size and fade it. OnCreate must have made the disc and its renderer first; without them
 * the late update does nothing. A miss only disables the renderer, so the next hit can show the
 * disc again.
 */
#include "game/camera/TavoDropShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TavoDropShadow::Describe(engine::TypeBuilder<TavoDropShadow>& t) {
    t.Field("radius", &TavoDropShadow::radius);
    t.Field("maxHeight", &TavoDropShadow::maxHeight);
    t.Field("opacity", &TavoDropShadow::opacity);
    t.Field("startHeight", &TavoDropShadow::startHeight);
    t.Field("lift", &TavoDropShadow::lift);
}

void TavoDropShadow::OnCreate() {
    engine::Object* disc = GetWorld().CreateObject("DropShadow", &GetObject());
    disc->SetLayer(GetObject().Layer());
    auto* r = disc->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshRef::Named("primitive:quad");
    r->material = engine::MaterialRef::Named("DropShadow");
    r->castShadows = false;
    r->receiveShadows = false;
    // A material of its own, since the fade changes with this object's height and must not spread
    // to other shadows.
    r->MakeMaterialUnique();
    disc_ = disc;
    renderer_ = r;
}

void TavoDropShadow::OnEnable() {
    // The disc is a separate object and would stay visible if only this component were disabled.
    // The reference is empty until OnCreate has run.
    if (disc_) disc_->SetActive(true);
}

void TavoDropShadow::OnDisable() {
    if (disc_) disc_->SetActive(false);
}

void TavoDropShadow::OnLateUpdate() {
    engine::Object* disc = disc_.Get();
    engine::MeshRenderer* r = renderer_.Get();
    if (!disc || !r) return;
    auto* physics = engine::PhysicsSystem::Get(GetWorld());
    // Reset before the query, so a miss or an absent physics system reports no surface instead of
    // the last height.
    lastHeight_ = -1.0f;
    std::optional<engine::RaycastHit> hit;
    if (physics) {
        // The object's own colliders (her capsule, an enemy's body) are not ground.
        engine::QueryIgnore ignore;
        engine::Object* owner = &GetObject();
        // Under "PlayerContainer" the whole container is ignored, so colliders on her sibling
        // objects do not catch the shadow either.
        if (owner->Parent() && owner->Parent()->Name() == "PlayerContainer") owner = owner->Parent();
        ignore.hierarchy = owner;
        const glm::vec3 origin = GetTransform().Position() + glm::vec3(0, startHeight, 0);
        // The extra startHeight makes up for the raised origin: 14.3 units of ray reach exactly 14
        // below the object.
        hit = physics->Raycast(origin, glm::vec3(0, -1, 0), maxHeight + startHeight, engine::kAllLayers,
                               engine::QueryTriggers::Ignore, ignore);
    }
    if (!hit) {
        r->SetEnabled(false);
        return;
    }
    // A surface slightly above the object's origin gives a negative value, such as 0.2 - 0.3, and
    // counts as height 0.
    const float height = std::max(0.0f, hit->distance - startHeight);
    lastHeight_ = height;
    // Halfway up, at 7 of 14, t is 0.5: the fade is 0.5 * 0.7 = 0.35 and the diameter 1 * 0.75 =
    // 0.75. At maxHeight the disc is half its full width.
    const float t = std::clamp(height / std::max(maxHeight, 1e-3f), 0.0f, 1.0f);
    r->SetEnabled(true);
    if (engine::Material* m = r->MakeMaterialUnique()) m->fade = opacity * (1.0f - 0.6f * t);
    // The quad faces -Z: turn it to face up along the surface normal.
    glm::vec3 n = glm::length(hit->normal) > 1e-4f ? glm::normalize(hit->normal) : glm::vec3(0, 1, 0);
    glm::quat q = engine::FromToRotation(glm::vec3(0, 0, -1), n);
    const float size = 2.0f * radius * (1.0f - 0.5f * t);
    disc->GetTransform().SetPosition(hit->point + n * lift);
    disc->GetTransform().SetRotation(q);
    // The disc inherits its parent's scale, so dividing by it keeps the world size: 0.75 under a
    // parent scaled by 2 becomes a local 0.375.
    const glm::vec3 parentScale = GetTransform().LossyScale();
    disc->GetTransform().SetLocalScale(glm::vec3(size / std::max(parentScale.x, 1e-4f),
                                                 size / std::max(parentScale.y, 1e-4f),
                                                 size / std::max(parentScale.z, 1e-4f)));
}

}  // namespace game
