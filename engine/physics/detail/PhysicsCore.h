#pragma once
// Inside the physics module: the Bullet world, the Bullet side of colliders and bodies, and the
// bookkeeping of contacts. Nothing outside engine/physics includes this.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class World;
class Object;
class PhysicsSystem;
}  // namespace engine

namespace engine::detail {

class PhysicsCore;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// How a collider moves, which decides what it may meet.
enum class Motion : uint8_t {
    Static,     // no body, not moved since it was registered
    Moved,      // no body, but its transform has been written since: it meets static colliders too
    Carried,    // rides on a character capsule's object or below it
    Capsule,    // the character capsule itself
    Kinematic,  // moves with a kinematic Rigidbody
    Dynamic,    // moves with a dynamic Rigidbody
};

// What a Bullet object's user index says it stands for.
enum LinkKind : int { kLinkNone = 0, kLinkCollider = 1, kLinkBody = 2 };

struct ColliderState {
    uint32_t id = 0;     // creation order: the tie-breaker of every event order
    uint32_t epoch = 0;  // bumped whenever the collider leaves the world, so a return is a new entry
    PhysicsCore* core = nullptr;
    bool registered = false;  // enabled, active, known to the system
    bool built = false;       // its Bullet side exists (or it has nothing to collide with)
    bool needsBuild = false;
    Motion motion = Motion::Static;
    bool moved = false;
    Rigidbody* body = nullptr;
    CharacterCapsule* carrier = nullptr;
    Object* parentSeen = nullptr;
    uint32_t changeSeen = 0;
    int layerSeen = 0;
    bool triggerSeen = false;
    Collider::ShapeKey keySeen{};
    glm::vec3 scaleSeen{1.0f};
    glm::vec3 centerSeen{0.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null for a child of a dynamic body's compound
    bool rigidObject = false;                   // `object` is a kinematic btRigidBody
    int childIndex = -1;
    btTransform localToBody = btTransform::getIdentity();
    btTransform pose = btTransform::getIdentity();  // world pose last given to Bullet
    uint32_t poseVersion = 0;
    bool warnedMesh = false;
};

struct BodyState {
    PhysicsCore* core = nullptr;
    bool registered = false;
    bool built = false;
    bool needsBuild = false;
    bool kinematicBuilt = false;
    std::unique_ptr<btRigidBody> rigid;  // dynamic bodies only
    std::unique_ptr<btCollisionShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // still referenced by the old compound
    std::vector<Collider*> attached;                         // every collider that moves with it
    std::vector<Collider*> children;                         // the compound's children, by child index
    bool compoundDirty = false;
    uint32_t changeSeen = 0;
    int layerSeen = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 linearVelocity{0.0f};   // kinematic: of its last move
    glm::vec3 angularVelocity{0.0f};  // rad/s
    glm::vec3 velocityBeforeStep{0.0f};
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool teleported = false;
    float massSeen = -1.0f;
    float dragSeen = -1.0f;
    float angularDragSeen = -1.0f;
    bool gravitySeen = true;
    RigidbodyConstraints constraintsSeen{};
};

// Only the colliders a query, a sweep or the pair filter is interested in.
struct QueryFilter {
    int layerMask = kAllLayers;
    bool triggers = true;
    const QueryIgnore* ignore = nullptr;
    bool Accept(const Collider* c) const;
};

// One pair of colliders in contact, as kept from one step to the next.
struct PairRecord {
    uint64_t key = 0;  // lower id in the high half
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint32_t epochA = 0;
    uint32_t epochB = 0;
    Ref<Object> bodyObjectA;  // the object carrying a's Rigidbody, when not a's own object
    Ref<Object> bodyObjectB;
    uint32_t poseA = 0;  // pose versions when found touching (triggers: unchanged means still touching)
    uint32_t poseB = 0;
    uint32_t firstContact = 0;  // collisions: contacts[firstContact, +contactCount), normals toward a
    uint32_t contactCount = 0;
    glm::vec3 relativeVelocity{0.0f};  // b's velocity minus a's
    float impulse = 0.0f;
};

struct PairSet {
    std::vector<PairRecord> pairs;  // sorted by key
    std::vector<ContactPoint> contacts;
    void Clear() {
        pairs.clear();
        contacts.clear();
    }
};

class PhysicsCore {
  public:
    PhysicsCore(World& world, PhysicsSystem& owner);
    ~PhysicsCore();

    World& world;
    PhysicsSystem& owner;

    // Registration, from the components' enable, disable and destroy callbacks.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ForgetCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    // Builds whatever was added or changed since; every query and move calls it first.
    void Flush();
    void SyncTransforms();

    // One physics step.
    void Simulate(float dt);
    void DeliverEvents();
    void DeliverDestroyedExits();

    // Settings.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    CollisionLayers layers;
    void SetGravity(const glm::vec3& g);
    void RefilterAll() { filterDirty_ = true; }
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    bool Ignored(const Collider& a, const Collider& b) const;

    // Bullet objects back to what they stand for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    static ColliderState& StateOf(const Collider& c) { return *c.state_; }
    static BodyState& StateOf(const Rigidbody& rb) { return *rb.state_; }
    // May these two ever meet (layers, ignore list, same body, both static)?
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    // Does the capsule stop at this collider?
    bool BlocksCapsule(const CharacterCapsule& capsule, const Collider& other) const;

    // Queries.
    btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
    void RayTest(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, bool all,
                 std::vector<RaycastHit>& out);
    bool SphereSweep(const glm::vec3& from, float radius, const glm::vec3& to, const QueryFilter& filter,
                     RaycastHit& hit);
    void Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<Collider*>& out);

    // The character capsule's sweeps and overlap tests (with its inflated shape).
    struct SweepResult {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        Collider* collider = nullptr;
        int triangle = -1;
    };
    SweepResult CapsuleSweep(const CharacterCapsule& capsule, const btConvexShape& shape,
                             const glm::vec3& from, const glm::vec3& to);
    struct Penetration {
        bool found = false;
        float depth = 0.0f;
        glm::vec3 normal{0.0f};  // the way out
    };
    Penetration DeepestPenetration(const CharacterCapsule& capsule, btCollisionObject& probe);
    struct NearContact {
        Collider* collider = nullptr;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // toward the capsule
        float depth = 0.0f;
    };
    // What the probe touches or comes within `reach` of: the closest contact per collider, in
    // creation order.
    void NearbyContacts(const CharacterCapsule& capsule, btCollisionObject& probe, float reach,
                        std::vector<NearContact>& out);
    // After the capsule moved itself.
    void CapsuleMoved(CharacterCapsule& capsule);

    void DebugLines(std::vector<DebugLine>& out);

    // Scratch space, so that steady play allocates nothing.
    std::vector<RaycastHit> rayScratch;
    std::vector<Collider*> overlapScratch;
    std::vector<NearContact> nearScratch;

    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int TriggerPairCount() const { return static_cast<int>(triggers_.pairs.size()); }
    int ContactPairCount() const { return static_cast<int>(collisions_.pairs.size()); }

    // The pose a collider has by its transform now.
    static btTransform PoseFromTransform(const Collider& c);
    static glm::vec3 ShapeScale(const Collider& c);

  private:
    class PairFilter;
    friend class PairFilter;

    void BuildBody(Rigidbody& rb);
    void UnbuildBody(Rigidbody& rb);
    void BuildCollider(Collider& c);
    void UnbuildCollider(Collider& c);
    void RebuildCompound(Rigidbody& rb);
    void ApplyBodySettings(Rigidbody& rb, bool force);
    void Refilter(btCollisionObject* object);
    void RefilterCollider(Collider& c);
    void SetObjectPose(ColliderState& st, const btTransform& pose, bool teleport);
    void SyncColliders();
    void SyncBodiesBeforeStep(float dt, bool applyMoves);
    void SyncBodiesAfterStep();
    Rigidbody* NearestBody(const Object& object) const;
    CharacterCapsule* NearestCapsule(const Object& object, const Collider& self) const;
    void MarkHierarchy(Object& root);

    // Contacts (ContactEvents.cpp).
    void FindTriggerPairs();
    void TestTriggerPair(btCollisionObject* o0, btCollisionObject* o1);
    bool StillTouching(const Collider& a, const Collider& b) const;
    void FindCollisionPairs();
    glm::vec3 VelocityBeforeStep(const Collider& c) const;
    enum class EventKind : uint8_t { Exit, Enter, Stay };
    struct Event {
        EventKind kind;
        bool trigger;
        PairRecord pair;
        const PairSet* contacts;  // where the pair's contact points are (collisions)
    };
    void PlanEvents(const PairSet& previous, const PairSet& current, bool trigger);
    void Deliver(const Event& event);
    void GatherReceivers(const Collider& self, const Ref<Object>& bodyObject);
    // Ends (with exits to the other side) the pairs that involve `only`, or destroyed colliders.
    void ForgetPairs(const Collider* only);
    void FillRecord(PairRecord& r, Collider* x, Collider* y) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btEmptyShape> emptyShape_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_set<uint64_t> ignored_;
    bool dirty_ = false;
    bool filterDirty_ = false;

    PairSet triggers_;
    PairSet collisions_;
    PairSet newTriggers_;
    PairSet newCollisions_;
    bool eventsPending_ = false;
    struct RawContact {
        uint64_t key;
        uint32_t order;  // as found, so sorting keeps manifold order within a pair
        Collider* a;
        Collider* b;
        ContactPoint point;
        float impulse;
    };
    std::vector<RawContact> raw_;
    std::vector<Event> events_;
    std::vector<std::pair<EventKind, size_t>> later_;
    std::vector<std::pair<Collider*, Collider*>> overlaps_;
    bool delivering_ = false;
    std::vector<Ref<Component>> receivers_;
    std::vector<std::unique_ptr<Collision>> collisionPool_;  // one per nesting depth
    int depth_ = 0;
    std::unordered_set<Collider*> known_;  // every collider that points at this core
};

uint64_t PairKey(const Collider& a, const Collider& b);

}  // namespace engine::detail
