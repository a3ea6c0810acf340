// Ray casts, sphere casts and overlaps; the character capsule's sweeps; the debug outlines.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine::detail {

namespace {

// The collider a ray or sweep result stands for (a compound child, or the object's own).
Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    // An index of -1 means no child. For a kLinkBody object Bullet reports the compound child's
    // number in m_triangleIndex, and ColliderOf needs that number to pick the collider. For other
    // objects the same field may hold a mesh triangle, so it is not passed on.
    int index = -1;
    if (info && object->getUserIndex() == kLinkBody) index = info->m_triangleIndex;
    return PhysicsCore::ColliderOf(object, index);
}

int TriangleOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    // Only an object that stands for one collider can name a triangle, since on a compound the
    // field holds a child number. A negative shape part also rules out a triangle, and the answer
    // is then -1.
    if (!info || object->getUserIndex() != kLinkCollider || info->m_shapePart < 0) return -1;
    return info->m_triangleIndex;
}

// Objects worth testing at all; a dynamic body's children are filtered one by one on hits.
bool MayAccept(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kLinkBody) return true;
    // This check must come before the cast below, because only a kLinkCollider object is taken to
    // carry a Collider in its user pointer.
    if (object->getUserIndex() != kLinkCollider) return false;
    return filter.Accept(static_cast<const Collider*>(object->getUserPointer()));
}

// Gathers ray hits in one of two modes. The fraction that addSingleResult returns tells Bullet how
// much of the ray is still of interest: leaving it alone keeps the whole ray open, lowering it
// drops everything farther away.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const QueryFilter* filter = nullptr;
    bool all = false;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    std::vector<RaycastHit>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(*filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction lets the ray pass through a rejected collider and still
        // find what lies behind it.
        if (!filter->Accept(c)) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        // The fraction runs from 0 at the start to 1 at the end, so a hit at 0.25 on a ray 10
        // units long has distance 2.5. This holds only if from and to are the endpoints given to
        // rayTest.
        hit.distance = r.m_hitFraction * glm::length(to - from);
        hit.point = from + (to - from) * r.m_hitFraction;
        // Bullet says per hit whether the normal is already in world space; if not, the object's
        // rotation is applied. Translation must stay out of it, as a normal is a direction.
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = glm::normalize(ToGlm(n));
        hit.triangleIndex = TriangleOf(r.m_collisionObject, r.m_localShapeInfo);
        m_collisionObject = r.m_collisionObject;
        // The fraction is not lowered here, so farther hits keep coming. They are appended in the
        // order Bullet finds them, not by distance, and one mesh can add several triangles.
        if (all) {
            out->push_back(hit);
            return m_closestHitFraction;
        }
        // In closest mode the vector holds one running answer in its first slot. Each accepted hit
        // shortens the ray, so a later one is nearer and may replace it.
        if (out->empty()) {
            out->push_back(hit);
        } else {
            out->front() = hit;
        }
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Keeps the nearest accepted hit of a convex sweep. Filtering has two stages: mayAccept judges a
// whole object before the costly test, accept judges the single collider once a hit has named it.
// Both must be set before the sweep, since calling an empty std::function throws.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    std::function<bool(const btCollisionObject*)> mayAccept;
    std::function<bool(const Collider*)> accept;
    float minFraction = -1.0f;  // hits at or below this are ignored
    Collider* collider = nullptr;
    const btCollisionObject* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    int triangle = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // With the default of -1 a hit at fraction 0, where the shape already touches at the
        // start, is kept. With a minimum of 0 that hit is dropped, while one at 0.001 still
        // counts.
        if (r.m_hitFraction <= minFraction) return m_closestHitFraction;
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!accept(c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        object = r.m_hitCollisionObject;
        // Taken over without a transform: in spite of the field's name, Bullet gives the sweep's
        // hit point in world space.
        point = r.m_hitPointLocal;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = TriangleOf(r.m_hitCollisionObject, r.m_localShapeInfo);
        return r.m_hitFraction;
    }
};

}  // namespace

void PhysicsCore::RayTest(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, bool all,
                          std::vector<RaycastHit>& out) {
    Flush();
    RayCollector collector;
    collector.filter = &filter;
    collector.all = all;
    collector.from = from;
    collector.to = to;
    collector.out = &out;
    // Triangles struck from behind are ignored, so a ray starting inside a mesh can leave it
    // without a hit. The second flag selects Bullet's GJK cast for convex shapes.
    collector.m_flags |=
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    dynamics_->rayTest(ToBt(from), ToBt(to), collector);
}

bool PhysicsCore::SphereSweep(const glm::vec3& from, float radius, const glm::vec3& to,
                              const QueryFilter& filter, RaycastHit& hit) {
    Flush();
    // A zero or negative radius becomes 0.0001, so the sweep always has a real sphere to move.
    btSphereShape sphere(std::max(radius, 1e-4f));
    ClosestSweep sweep;
    sweep.mayAccept = [&](const btCollisionObject* o) { return MayAccept(filter, o->getBroadphaseHandle()); };
    sweep.accept = [&](const Collider* c) { return filter.Accept(c); };
    // What the sphere overlaps where it starts does not count.
    sweep.minFraction = 0.0f;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    dynamics_->convexSweepTest(&sphere, a, b, sweep);
    // No accepted collider means no hit; the caller's hit is then left as it was.
    if (!sweep.collider) return false;
    hit.collider = sweep.collider;
    // This is how far the sphere's centre travels, not the distance to the contact point: fraction
    // 0.5 of an 8 unit sweep gives 4.
    hit.distance = sweep.m_closestHitFraction * glm::length(to - from);
    hit.point = ToGlm(sweep.point);
    glm::vec3 n = ToGlm(sweep.normal);
    // Makes the normal face against the motion. Moving by (5, 0, 0) with a normal of (1, 0, 0)
    // gives a dot product of 5, so it becomes (-1, 0, 0).
    if (glm::dot(n, to - from) > 0.0f) n = -n;
    // Normalizing a zero vector would yield NaN, so a missing normal stays zero.
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f);
    hit.triangleIndex = sweep.triangle;
    return true;
}

void PhysicsCore::Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                          std::vector<Collider*>& out) {
    Flush();
    struct Collector : btCollisionWorld::ContactResultCallback {
        const QueryFilter* filter = nullptr;
        const btCollisionObject* probe = nullptr;
        std::vector<Collider*>* out = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(*filter, proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance is a gap, so it is no overlap; exact touching at 0 counts.
            if (cp.getDistance() > 0.0f) return 0;
            // Bullet may pass the probe on either side, so the other side and its child index have
            // to be chosen for each contact.
            bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = probeFirst ? PhysicsCore::ColliderOf(w1->getCollisionObject(), index1)
                                     : PhysicsCore::ColliderOf(w0->getCollisionObject(), index0);
            // One pair of shapes can yield several contact points, so the list is searched first
            // and a collider enters it once.
            if (filter->Accept(c) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    };
    // The probe lives only for this call and is never added to the world, so nothing has to be
    // removed afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Collector collector;
    collector.filter = &filter;
    collector.probe = &probe;
    collector.out = &out;
    dynamics_->contactTest(&probe, collector);
    // Sorting by id makes the result independent of the order in which Bullet visits the objects.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return StateOf(*a).id < StateOf(*b).id; });
}

PhysicsCore::SweepResult PhysicsCore::CapsuleSweep(const CharacterCapsule& capsule,
                                                   const btConvexShape& shape, const glm::vec3& from,
                                                   const glm::vec3& to) {
    // Unlike RayTest, SphereSweep and Overlap, the capsule queries do not call Flush. minFraction
    // also keeps its default, so obstacles touched at the very start are reported with fraction 0.
    ClosestSweep sweep;
    sweep.mayAccept = [&](const btCollisionObject* o) {
        if (o->getUserIndex() == kLinkBody) return true;
        if (o->getUserIndex() != kLinkCollider) return false;
        return BlocksCapsule(capsule, *static_cast<const Collider*>(o->getUserPointer()));
    };
    // A hit may resolve to no collider, and BlocksCapsule takes a reference, so null is tested
    // first. Children of a body, which mayAccept lets through unseen, are judged here.
    sweep.accept = [&](const Collider* c) { return c && BlocksCapsule(capsule, *c); };
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    dynamics_->convexSweepTest(&shape, a, b, sweep);
    SweepResult result;
    if (!sweep.collider) return result;
    result.hit = true;
    result.fraction = sweep.m_closestHitFraction;
    result.point = ToGlm(sweep.point);
    // Passed on as Bullet gave it, without the turn against the motion that SphereSweep applies.
    result.normal = ToGlm(sweep.normal);
    result.collider = sweep.collider;
    result.triangle = sweep.triangle;
    return result;
}

PhysicsCore::Penetration PhysicsCore::DeepestPenetration(const CharacterCapsule& capsule,
                                                         btCollisionObject& probe) {
    // Keeps only the deepest contact. The caller must have given the probe its shape and pose, as
    // nothing here sets them.
    struct Collector : btCollisionWorld::ContactResultCallback {
        PhysicsCore* core = nullptr;
        const CharacterCapsule* capsule = nullptr;
        const btCollisionObject* probe = nullptr;
        Penetration deepest;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kLinkBody) return true;
            if (o->getUserIndex() != kLinkCollider) return false;
            return core->BlocksCapsule(*capsule, *static_cast<const Collider*>(o->getUserPointer()));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = probeFirst ? PhysicsCore::ColliderOf(w1->getCollisionObject(), index1)
                                     : PhysicsCore::ColliderOf(w0->getCollisionObject(), index0);
            if (!c || !core->BlocksCapsule(*capsule, *c)) return 0;
            // Bullet's distance is negative inside another shape: -0.03 becomes a depth of 0.03.
            // The strict comparison below keeps the first of two equally deep contacts.
            float depth = -cp.getDistance();
            if (depth <= deepest.depth) return 0;
            // The normal points from the second object toward the first.
            glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
            deepest.found = true;
            deepest.depth = depth;
            // The stored normal leads from the obstacle toward the probe, the way out. If a floor
            // comes first and the probe second, Bullet's (0, -1, 0) is turned to (0, 1, 0).
            deepest.normal = probeFirst ? n : -n;
            return 0;
        }
    };
    Collector collector;
    collector.core = this;
    collector.capsule = &capsule;
    collector.probe = &probe;
    dynamics_->contactTest(&probe, collector);
    return collector.deepest;
}

void PhysicsCore::NearbyContacts(const CharacterCapsule& capsule, btCollisionObject& probe, float reach,
                                 std::vector<NearContact>& out) {
    struct Collector : btCollisionWorld::ContactResultCallback {
        PhysicsCore* core = nullptr;
        const CharacterCapsule* capsule = nullptr;
        const btCollisionObject* probe = nullptr;
        std::vector<NearContact>* out = nullptr;
        float reach = 0.0f;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kLinkBody) return true;
            if (o->getUserIndex() != kLinkCollider) return false;
            return core->BlocksCapsule(*capsule, *static_cast<const Collider*>(o->getUserPointer()));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Contacts with a gap are wanted here too: with a reach of 0.05, a distance of 0.02
            // passes and is stored as depth -0.02, while 0.08 is dropped.
            if (cp.getDistance() > reach) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = probeFirst ? PhysicsCore::ColliderOf(w1->getCollisionObject(), index1)
                                     : PhysicsCore::ColliderOf(w0->getCollisionObject(), index0);
            if (!c || !core->BlocksCapsule(*capsule, *c)) return 0;
            glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
            // The position is the point on the other collider's surface, not on the probe, and the
            // normal points toward the probe.
            NearContact contact{c, ToGlm(probeFirst ? cp.m_positionWorldOnB : cp.m_positionWorldOnA),
                                probeFirst ? n : -n, -cp.getDistance()};
            // Each collider keeps one entry, its deepest contact. After a depth of -0.02, one of
            // 0.01 replaces it, and a later 0.005 changes nothing.
            for (NearContact& known : *out) {
                if (known.collider != c) continue;
                if (contact.depth > known.depth) known = contact;
                return 0;
            }
            out->push_back(contact);
            return 0;
        }
    };
    // Old entries must go first, or the merging above would compare new contacts with those of an
    // earlier call.
    out.clear();
    Collector collector;
    collector.core = this;
    collector.capsule = &capsule;
    collector.probe = &probe;
    collector.out = &out;
    collector.reach = reach;
    dynamics_->contactTest(&probe, collector);
    std::sort(out.begin(), out.end(), [](const NearContact& a, const NearContact& b) {
        return StateOf(*a.collider).id < StateOf(*b.collider).id;
    });
}

// ---- debug outlines ---------------------------------------------------------------------------

namespace {

class LineCollector : public btIDebugDraw {
  public:
    std::vector<DebugLine>* out = nullptr;
    glm::vec4 color{1.0f};
    // Bullet's own colour argument is ignored in favour of the color field, which also carries
    // alpha.
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out->push_back({ToGlm(from), ToGlm(to), color});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }
};

}  // namespace

void PhysicsCore::DebugLines(std::vector<DebugLine>& out) {
    Flush();
    LineCollector lines;
    lines.out = &out;
    // The collector is a local object, so the earlier drawer has to be put back before returning;
    // otherwise the world would keep a dangling pointer.
    btIDebugDraw* previous = dynamics_->getDebugDrawer();
    dynamics_->setDebugDrawer(&lines);
    for (Collider* c : colliders_) {
        ColliderState& st = StateOf(*c);
        if (!st.shape) continue;
        btTransform pose = st.pose;
        glm::vec4 color(0.6f, 0.6f, 0.6f, 1.0f);
        switch (st.motion) {
            case Motion::Static:
                break;
            case Motion::Moved:
            case Motion::Carried:
                color = {1.0f, 1.0f, 1.0f, 1.0f};
                break;
            case Motion::Capsule:
                color = {1.0f, 0.3f, 1.0f, 1.0f};
                break;
            case Motion::Kinematic:
                color = {1.0f, 0.85f, 0.2f, 1.0f};
                break;
            case Motion::Dynamic: {
                const BodyState& bs = StateOf(*st.body);
                // Without a rigid body the collider is drawn in the awake colour.
                bool asleep = bs.rigid && !bs.rigid->isActive();
                color = asleep ? glm::vec4(0.15f, 0.3f, 0.6f, 1.0f) : glm::vec4(0.3f, 0.6f, 1.0f, 1.0f);
                // A collider with no object of its own is part of the body's shape, so its pose is
                // derived from the body: an unrotated body at (0, 5, 0) and a local offset of (1,
                // 0, 0) give (1, 5, 0).
                if (!st.object && bs.rigid) pose = bs.rigid->getWorldTransform() * st.localToBody;
                break;
            }
        }
        // Comes after the switch so that this colour overrides the one chosen by motion.
        if (st.triggerSeen) color = {0.2f, 1.0f, 0.3f, 1.0f};
        lines.color = color;
        dynamics_->debugDrawObject(pose, st.shape.get(), btVector3(color.r, color.g, color.b));
    }
    dynamics_->setDebugDrawer(previous);
}

}  // namespace engine::detail
