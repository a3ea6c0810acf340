#include "engine/physics/CharacterCapsule.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 5;               // sweeps per side pass: enough for a corner and a crease
constexpr float kBackoff = 0.002f;          // stop this far short of a hit, along the motion
constexpr int kRecoverIterations = 4;       // overlap tests per move
constexpr float kPenetrationSlop = 0.001f;  // overlaps shallower than this are left alone
constexpr float kStepEpsilon = 0.01f;       // rises below this are not steps
constexpr float kTiny = 1e-7f;

// The face a box was touched on: on an edge, the face most like ground (a step's tread rather than
// its riser), so that stepping onto a box edge counts as landing on its top.
glm::vec3 BoxFaceNormal(const BoxCollider& box, const glm::vec3& point, const glm::vec3& contact) {
    glm::mat4 toWorld = box.GetTransform().LocalToWorld();
    glm::vec3 scale = glm::abs(box.GetTransform().LossyScale());
    glm::vec3 local = glm::vec3(glm::inverse(toWorld) * glm::vec4(point, 1.0f)) - box.center;
    glm::vec3 half = glm::max(glm::abs(box.size) * 0.5f, glm::vec3(1e-4f));
    // Distance from each face, in world units (Bullet rounds the edges a little).
    glm::vec3 away = (half - glm::abs(local)) * scale;
    float nearest = std::min({away.x, away.y, away.z});
    glm::vec3 chosen = contact;
    float chosenUp = -2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (away[axis] > nearest + 0.05f) continue;
        glm::vec3 n(0.0f);
        n[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
        glm::vec3 world = glm::normalize(box.GetTransform().Rotation() * n);
        if (world.y > chosenUp) {
            chosenUp = world.y;
            chosen = world;
        }
    }
    return chosen;
}

glm::vec3 SurfaceNormal(const Collider* c, const glm::vec3& point, int triangle, const glm::vec3& contact) {
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(c); mesh && triangle >= 0) {
        glm::vec3 n = mesh->TriangleNormal(triangle);
        if (glm::dot(n, contact) < 0.0f) n = -n;
        return glm::length(n) > 0.5f ? n : contact;
    }
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) return BoxFaceNormal(*box, point, contact);
    return contact;
}

// Removes from `v` what would go into any of the planes, following their crease when two meet.
glm::vec3 ClipToPlanes(const glm::vec3& v, const glm::vec3* planes, int count) {
    for (int i = 0; i < count; ++i) {
        if (glm::dot(v, planes[i]) >= 0.0f) continue;
        glm::vec3 w = v - planes[i] * glm::dot(v, planes[i]);
        for (int j = 0; j < count; ++j) {
            if (j == i || glm::dot(w, planes[j]) >= -1e-6f) continue;
            glm::vec3 crease = glm::cross(planes[i], planes[j]);
            float len = glm::length(crease);
            if (len < 1e-6f) return glm::vec3(0.0f);
            crease /= len;
            w = crease * glm::dot(v, crease);
            for (int k = 0; k < count; ++k) {
                if (k != i && k != j && glm::dot(w, planes[k]) < -1e-6f) return glm::vec3(0.0f);
            }
            return w;
        }
        return w;
    }
    return v;
}

class Mover {
  public:
    struct Result {
        glm::vec3 position{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool rejectStep = false;
        float downLength = 0.0f;  // how far the down pass went, or would have
    };

    Mover(detail::PhysicsCore& core, CharacterCapsule& capsule, const btConvexShape& shape)
        : core_(core), capsule_(capsule), shape_(shape) {
        float limit = std::clamp(capsule.slopeLimit, 0.0f, 90.0f);
        cosLimit_ = std::cos(glm::radians(limit));
        grounded_ = capsule.IsGrounded();
    }

    bool Walkable(const glm::vec3& n) const { return n.y >= cosLimit_ - 1e-4f; }

    // `bottom` is the lowest point of the inflated capsule where the move starts.
    Result Run(const glm::vec3& start, float bottom, const glm::vec3& motion, float lift,
               std::vector<CharacterCapsule::Touch>& touches) {
        touches_ = &touches;
        touches.clear();
        startBottom_ = bottom;
        Result result;
        glm::vec3 p = start;

        // Up: the rise asked for, or the lift of a step.
        float up = std::max(motion.y, 0.0f) + lift;
        float lifted = 0.0f;
        if (up > kTiny) {
            Hit h = Cast(p, glm::vec3(0.0f, up, 0.0f));
            float moved = h.hit ? h.travel : up;
            p.y += moved;
            if (h.hit && motion.y > 0.0f) {
                result.flags |= CollisionFlags::Above;
                Touch(h, glm::vec3(0.0f, 1.0f, 0.0f), moved);
            }
            lifted = motion.y > 0.0f ? 0.0f : std::min(lift, moved);
        }

        // Sideways: collide and slide.
        p = Slide(p, glm::vec3(motion.x, 0.0f, motion.z), result.flags);

        // Down: the fall asked for, plus whatever the up pass lifted (never more).
        float down = std::max(-motion.y, 0.0f) + lifted;
        Hit landing;
        if (down > kTiny) {
            landing = Cast(p, glm::vec3(0.0f, -down, 0.0f));
            float moved = landing.hit ? landing.travel : down;
            p.y -= moved;
            if (landing.hit) {
                result.flags |= CollisionFlags::Below;
                Touch(landing, glm::vec3(0.0f, -1.0f, 0.0f), moved);
            }
        }

        float rose = p.y - start.y;
        if (lift > 0.0f && rose > kStepEpsilon) {
            // Resting higher than a step, or on something (an edge) higher than a step.
            bool tooHigh =
                rose > capsule_.stepOffset + kStepEpsilon ||
                (landing.hit && landing.point.y - startBottom_ > capsule_.stepOffset + kStepEpsilon);
            bool steep =
                landing.hit && !Walkable(landing.normal) &&
                !Walkable(SurfaceNormal(landing.collider, landing.point, landing.triangle, landing.normal));
            result.rejectStep = tooHigh || steep;
        }
        result.position = p;
        result.downLength = down;
        return result;
    }

  private:
    struct Hit {
        bool hit = false;
        float travel = 0.0f;  // how far it may go
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        Collider* collider = nullptr;
        int triangle = -1;
    };

    Hit Cast(const glm::vec3& from, const glm::vec3& delta) {
        Hit h;
        float len = glm::length(delta);
        if (len < kTiny) return h;
        detail::PhysicsCore::SweepResult r = core_.CapsuleSweep(capsule_, shape_, from, from + delta);
        if (!r.hit) return h;
        glm::vec3 dir = delta / len;
        h.hit = true;
        h.travel = std::max(0.0f, r.fraction * len - kBackoff);
        h.point = r.point;
        glm::vec3 n = r.normal;
        float nl = glm::length(n);
        n = nl > 1e-6f ? n / nl : -dir;
        if (glm::dot(n, dir) > 0.0f) n = -n;
        h.normal = n;
        h.collider = r.collider;
        h.triangle = r.triangle;
        return h;
    }

    void Touch(const Hit& h, const glm::vec3& direction, float length) {
        touches_->push_back({h.collider, h.point, h.normal, direction, length});
    }

    glm::vec3 Slide(glm::vec3 p, const glm::vec3& motion, CollisionFlags& flags) {
        glm::vec3 remaining = motion;
        glm::vec3 planes[3];
        int count = 0;
        for (int i = 0; i < kMaxSlides; ++i) {
            float len = glm::length(remaining);
            if (len < 1e-5f) break;
            Hit h = Cast(p, remaining);
            if (!h.hit) {
                p += remaining;
                break;
            }
            glm::vec3 dir = remaining / len;
            p += dir * h.travel;
            Touch(h, dir, h.travel);
            flags |= Walkable(h.normal) ? CollisionFlags::Below : CollisionFlags::Sides;

            glm::vec3 n = h.normal;
            // Standing on the ground, a wall too steep to walk is a wall: sliding along it never
            // climbs. So is an edge higher than a step: rounding it would be climbing it.
            bool edge = glm::dot(SurfaceNormal(h.collider, h.point, h.triangle, n), n) < 0.98f;
            bool tooHigh = edge && h.point.y - startBottom_ > capsule_.stepOffset + 1e-3f;
            if (grounded_ && (!Walkable(n) || tooHigh)) {
                glm::vec3 flat(n.x, 0.0f, n.z);
                float fl = glm::length(flat);
                if (fl > 1e-4f) n = flat / fl;
            }
            bool known = false;
            for (int k = 0; k < count; ++k) known = known || glm::dot(planes[k], n) > 0.999f;
            if (!known) {
                if (count == 3) break;  // a third wall: a corner, nowhere left to go
                planes[count++] = n;
            }
            glm::vec3 left = remaining * (1.0f - h.travel / len);
            left = ClipToPlanes(left, planes, count);
            // Never back against the motion asked for: that is how corners start to jitter.
            if (glm::dot(left, motion) <= 0.0f) break;
            remaining = left;
        }
        return p;
    }

    detail::PhysicsCore& core_;
    CharacterCapsule& capsule_;
    const btConvexShape& shape_;
    std::vector<CharacterCapsule::Touch>* touches_ = nullptr;
    float cosLimit_ = 0.7071f;
    bool grounded_ = false;
    float startBottom_ = 0.0f;
};

// Colliders the capsule ends up touching that no sweep reported (a second floor tile beside the
// first, the other wall of a corner), when the move was heading into them.
void AddResting(detail::PhysicsCore& core, CharacterCapsule& capsule, float radius, float cylinder,
                const glm::vec3& at, const glm::vec3& motion, float downLength,
                std::vector<CharacterCapsule::Touch>& touches) {
    glm::vec3 side(motion.x, 0.0f, motion.z);
    float sideLength = glm::length(side);
    struct Pass {
        glm::vec3 direction;
        float length;
    };
    Pass passes[3];
    int count = 0;
    if (downLength > kTiny) passes[count++] = {{0.0f, -1.0f, 0.0f}, downLength};
    if (sideLength > kTiny) passes[count++] = {side / sideLength, sideLength};
    if (motion.y > kTiny) passes[count++] = {{0.0f, 1.0f, 0.0f}, motion.y};
    // Without any hit, nothing was reached: the sweeps went their full length.
    if (count == 0 || touches.empty()) return;

    // The skin itself, not a larger one: contacts a hair apart are found without a penetration
    // solver.
    btCapsuleShape reach(radius, cylinder);
    btCollisionObject probe;
    probe.setCollisionShape(&reach);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(at)));
    std::vector<detail::PhysicsCore::NearContact>& near = core.nearScratch;
    core.NearbyContacts(capsule, probe, 4.0f * kBackoff, near);
    for (const auto& c : near) {
        bool known = false;
        for (const CharacterCapsule::Touch& t : touches) known = known || t.collider == c.collider;
        if (known) continue;
        const Pass* best = nullptr;
        float bestDot = -0.5f;
        for (int i = 0; i < count; ++i) {
            float d = glm::dot(c.normal, passes[i].direction);
            if (d < bestDot) {
                bestDot = d;
                best = &passes[i];
            }
        }
        if (best) touches.push_back({c.collider, c.point, c.normal, best->direction, best->length});
    }
}

}  // namespace

CharacterCapsule::CharacterCapsule() {
    // Room for a busy move's contacts up front, so that moving never allocates.
    touches_.reserve(16);
    delivering_.reserve(16);
    receivers_.reserve(16);
}

glm::vec3 CharacterCapsule::WorldCenter() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * (center * t.LossyScale());
}

float CharacterCapsule::WorldRadius() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    return std::max(std::abs(radius) * std::max(s.x, s.z), 1e-3f);
}

float CharacterCapsule::WorldHeight() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    return std::max(std::abs(height) * s.y, 2.0f * WorldRadius());
}

std::unique_ptr<btCollisionShape> CharacterCapsule::BuildShape(const glm::vec3&) const {
    float r = WorldRadius();
    return std::make_unique<btCapsuleShape>(r, WorldHeight() - 2.0f * r);
}

Aabb CharacterCapsule::LocalBounds() const {
    glm::vec3 half(radius, std::max(height * 0.5f, radius), radius);
    return {-half, half};
}

void CharacterCapsule::Teleport(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (state_->core && state_->registered) state_->core->CapsuleMoved(*this);
}

CollisionFlags CharacterCapsule::Move(const glm::vec3& motion) {
    detail::ColliderState& st = *state_;
    if (!st.core || !st.registered || !IsActiveAndEnabled()) return CollisionFlags::None;
    detail::PhysicsCore& core = *st.core;
    core.Flush();
    float dt = GetWorld().GetTime().DeltaTime();
    float length = glm::length(motion);
    if (length == 0.0f || length < minMoveDistance || !std::isfinite(length)) {
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }

    float r = WorldRadius();
    float skin = std::max(skinWidth, 0.0005f);
    float cylinder = WorldHeight() - 2.0f * r;
    btCapsuleShape shape(r + skin, cylinder);

    const glm::vec3 start = WorldCenter();
    glm::vec3 pos = start;

    // Small overlaps (something moved into the capsule): push out, a bounded amount per move.
    {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        float budget = 0.5f * r;
        for (int i = 0; i < kRecoverIterations && budget > 0.0f; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(pos)));
            detail::PhysicsCore::Penetration pen = core.DeepestPenetration(*this, probe);
            if (!pen.found || pen.depth <= kPenetrationSlop) break;
            float push = std::min(pen.depth + kBackoff, budget);
            pos += pen.normal * push;
            budget -= push;
        }
    }

    Mover mover(core, *this, shape);
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float bottom = pos.y - 0.5f * cylinder - (r + skin);
    // Walking on the ground, the side pass goes lifted by the step offset: steps and bumps are
    // walked over, and the down pass takes the lift back.
    bool walking = grounded_ && motion.y <= 0.0f && glm::length(horizontal) > 1e-6f;
    float lift = walking ? std::max(stepOffset, 0.0f) : 0.0f;
    Mover::Result result = mover.Run(pos, bottom, motion, lift, touches_);
    // A step that landed somewhere it may not stand, or higher than a step: walk flat instead.
    if (result.rejectStep) {
        result = mover.Run(pos, bottom, motion, 0.0f, touches_);
    } else if (lift > 0.0f && HasFlag(result.flags, CollisionFlags::Sides)) {
        // Lifted, the side pass can catch an overhang that walking flat passes under (a low
        // ceiling's edge): keep whichever pass got further along the ground.
        spareTouches_ = touches_;
        Mover::Result flat = mover.Run(pos, bottom, motion, 0.0f, touches_);
        auto along = [&](const Mover::Result& r) {
            glm::vec3 d = r.position - pos;
            return glm::dot(glm::vec2(d.x, d.z), glm::vec2(horizontal.x, horizontal.z));
        };
        if (along(flat) > along(result) + 1e-4f) {
            result = flat;
        } else {
            touches_.swap(spareTouches_);
        }
    }
    AddResting(core, *this, r + skin, cylinder, result.position, motion, result.downLength, touches_);

    Transform& t = GetTransform();
    t.SetPosition(t.Position() + (result.position - start));
    core.CapsuleMoved(*this);
    velocity_ = dt > 0.0f ? (result.position - start) / dt : glm::vec3(0.0f);
    flags_ = result.flags;
    grounded_ = HasFlag(result.flags, CollisionFlags::Below);
    Deliver(touches_);
    return result.flags;
}

void CharacterCapsule::Deliver(std::vector<Touch>& touches) {
    // One report per collider: its ground contact if it has one (the flattest), else the first.
    std::vector<Touch> list;
    list.swap(delivering_);
    list.clear();
    for (const Touch& t : touches) {
        auto same =
            std::find_if(list.begin(), list.end(), [&](const Touch& o) { return o.collider == t.collider; });
        if (same == list.end()) {
            list.push_back(t);
        } else if (t.moveDirection.y < 0.0f &&
                   (same->moveDirection.y >= 0.0f || t.normal.y > same->normal.y)) {
            *same = t;
        }
    }
    touches.clear();
    std::vector<Ref<Component>> receivers;
    receivers.swap(receivers_);
    for (const Touch& t : list) {
        if (!t.collider || t.collider->IsDestroyed()) continue;
        if (IsDestroyed() || !GetObject().ActiveInHierarchy()) break;
        CapsuleHit hit;
        hit.collider = t.collider;
        hit.object = &t.collider->GetObject();
        hit.rigidbody = t.collider->AttachedRigidbody();
        hit.capsule = this;
        hit.point = t.point;
        hit.normal = t.normal;
        hit.moveDirection = t.moveDirection;
        hit.moveLength = t.moveLength;
        receivers.clear();
        for (const auto& component : GetObject().Components()) receivers.emplace_back(component.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            if (c && c->IsActiveAndEnabled()) c->OnCapsuleHit(hit);
        }
    }
    receivers.clear();
    receivers.swap(receivers_);
    list.clear();
    list.swap(delivering_);
}

}  // namespace engine
