/*
 * Mirrors the engine's colliders and bodies in a Bullet world and runs its steps. Registering a
 * collider or body just marks it dirty; Flush later builds bodies, then colliders, then compounds.
 * A step flushes, takes over changed components and transforms, applies moves, simulates, writes
 * poses back and collects contact pairs for later delivery. A dynamic body gathers its convex
 * solid colliders in one compound, while other colliders get a collision object of their own. The
 * *Seen fields and change counts tell outside edits from the core's own writes, so they have to be
 * refreshed after such a write.
 */
#include "engine/physics/detail/PhysicsCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::detail {

namespace {

constexpr float kPoseEpsilon = 1e-5f;

// Puts the lower id in the high half, so the order of the arguments does not matter: 7 and 3 give
// (3 << 32) | 7 either way.
uint64_t KeyOfIds(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A quaternion and its negative are the same rotation, hence the inner absolute value: dot
// products of 1 and -1 both count as equal.
bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    btQuaternion qa = a.getRotation();
    btQuaternion qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

bool IsStill(Motion m) {
    return m == Motion::Static;
}

}  // namespace

uint64_t PairKey(const Collider& a, const Collider& b) {
    return KeyOfIds(PhysicsCore::StateOf(a).id, PhysicsCore::StateOf(b).id);
}

// ---- Bullet glue ------------------------------------------------------------------------------

// Decides which broadphase pairs exist at all; everything else never reaches the narrow phase.
class PhysicsCore::PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(PhysicsCore& core) : core_(core) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return core_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    PhysicsCore& core_;
};

// Trigger volumes get no narrow phase in the simulation: their overlaps are computed afterwards,
// at the poses the step ended with. (Not through needsCollision: compound shapes ask it for their
// children, and the trigger pass needs those answers.)
static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The flags are or-ed, so one trigger in the pair is enough to skip it. A body whose compound
    // has no children carries the same flag.
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet keeps plain pointers to the parts handed to it, so configuration, dispatcher, broadphase
// and solver are created before the world that uses them. The filter has to be in place before any
// object is added, since pairs are decided when proxies appear.
PhysicsCore::PhysicsCore(World& w, PhysicsSystem& o) : world(w), owner(o) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    pairFilter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    emptyShape_ = std::make_unique<btEmptyShape>();
    // Static objects are only touched when they move; everything else is refreshed every step.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(ToBt(gravity));
    dynamics_->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

// The loops run over copies because RemoveCollider and RemoveBody erase from the lists. known_
// also holds colliders that were unregistered earlier and still point here, so their core is
// cleared too.
PhysicsCore::~PhysicsCore() {
    for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) RemoveBody(*rb);
    for (Collider* c : known_) StateOf(*c).core = nullptr;
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsCore::AddCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (st.registered) return;
    st.core = this;
    st.registered = true;
    st.needsBuild = true;
    colliders_.push_back(&c);
    known_.insert(&c);
    dirty_ = true;
}

// Takes the collider out of the simulation but leaves it in known_ with its core set, since it may
// be added again. Its contact pairs stay as well, and end as exits once the next step no longer
// finds them.
void PhysicsCore::RemoveCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (!st.registered) return;
    UnbuildCollider(c);
    st.registered = false;
    st.needsBuild = false;
    ++st.epoch;
    std::erase(colliders_, &c);
}

void PhysicsCore::ForgetCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (st.registered) RemoveCollider(c);
    // Its memory goes after this: end its contacts now.
    ForgetPairs(&c);
    known_.erase(&c);
    std::erase_if(ignored_, [&](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == st.id || static_cast<uint32_t>(key) == st.id;
    });
    st.core = nullptr;
}

void PhysicsCore::AddBody(Rigidbody& rb) {
    BodyState& bs = StateOf(rb);
    if (bs.registered) return;
    bs.core = this;
    bs.registered = true;
    bs.needsBuild = true;
    bodies_.push_back(&rb);
    dirty_ = true;
    // Colliders below it now move with it.
    MarkHierarchy(rb.GetObject());
}

// UnbuildBody marks the attached colliders for rebuilding. By the time Flush looks for their body
// again this one is unregistered, so NearestBody passes over it.
void PhysicsCore::RemoveBody(Rigidbody& rb) {
    BodyState& bs = StateOf(rb);
    if (!bs.registered) return;
    UnbuildBody(rb);
    bs.registered = false;
    bs.needsBuild = false;
    bs.core = nullptr;
    std::erase(bodies_, &rb);
}

// Marks the subtree's colliders for rebuilding, also those under a nested body, which then look
// for their nearest body afresh. Unregistered ones are skipped, as AddCollider marks them anyway.
void PhysicsCore::MarkHierarchy(Object& root) {
    std::vector<Collider*> found;
    root.GetComponentsInChildren(found);
    for (Collider* c : found) {
        ColliderState& st = StateOf(*c);
        if (st.registered) {
            st.needsBuild = true;
            dirty_ = true;
        }
    }
}

// Climbs from the object itself to the root, so the closest registered body wins and a nested body
// takes the colliders below it. Unregistered bodies are passed over in favour of one higher up.
Rigidbody* PhysicsCore::NearestBody(const Object& object) const {
    for (const Object* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && !rb->IsDestroyed() && StateOf(*rb).registered) return rb;
        }
    }
    return nullptr;
}

CharacterCapsule* PhysicsCore::NearestCapsule(const Object& object, const Collider& self) const {
    for (const Object* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* capsule = dynamic_cast<CharacterCapsule*>(component.get());
            if (capsule && capsule != &self && !capsule->IsDestroyed() && StateOf(*capsule).registered)
                return capsule;
        }
    }
    return nullptr;
}

// ---- building ---------------------------------------------------------------------------------

glm::vec3 PhysicsCore::ShapeScale(const Collider& c) {
    // Mirroring does not change a collider's size, so a change of sign alone causes no rebuild.
    return glm::abs(c.GetTransform().LossyScale());
}

// A character capsule stands upright whatever its object's rotation. Otherwise the centre goes
// through the full matrix, scale included: centre (0, 1, 0) on an unrotated object at (5, 0, 0)
// with scale 2 lands at (5, 2, 0).
btTransform PhysicsCore::PoseFromTransform(const Collider& c) {
    if (const auto* capsule = dynamic_cast<const CharacterCapsule*>(&c)) {
        return btTransform(btQuaternion::getIdentity(), ToBt(capsule->WorldCenter()));
    }
    const Transform& t = c.GetTransform();
    glm::vec3 p = glm::vec3(t.LocalToWorld() * glm::vec4(c.center, 1.0f));
    return ToBt(p, glm::normalize(t.Rotation()));
}

static btTransform BodyPoseFromTransform(const Rigidbody& rb) {
    const Transform& t = rb.GetTransform();
    return ToBt(t.Position(), glm::normalize(t.Rotation()));
}

// Resets the body's state from its transform and queues its colliders. A dynamic body also gets a
// btRigidBody with the empty shape; RebuildCompound replaces that once the colliders have
// attached.
void PhysicsCore::BuildBody(Rigidbody& rb) {
    BodyState& bs = StateOf(rb);
    if (bs.built) UnbuildBody(rb);
    bs.needsBuild = false;
    bs.built = true;
    bs.kinematicBuilt = rb.isKinematic;
    bs.changeSeen = rb.GetTransform().ChangeCount();
    bs.layerSeen = rb.GetObject().Layer();
    bs.position = rb.GetTransform().Position();
    bs.rotation = glm::normalize(rb.GetTransform().Rotation());
    bs.linearVelocity = glm::vec3(0.0f);
    bs.angularVelocity = glm::vec3(0.0f);
    bs.hasTargetPosition = bs.hasTargetRotation = false;
    MarkHierarchy(rb.GetObject());
    // A kinematic body has no Bullet object of its own; its colliders are separate objects that
    // SyncBodiesBeforeStep moves.
    if (rb.isKinematic) return;

    // A mass of 0 would make Bullet treat the body as static, hence the floor.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-4f), nullptr, emptyShape_.get());
    bs.rigid = std::make_unique<btRigidBody>(info);
    bs.rigid->setUserIndex(kLinkBody);
    bs.rigid->setUserPointer(&rb);
    bs.rigid->setWorldTransform(ToBt(bs.position, bs.rotation));
    bs.rigid->setInterpolationWorldTransform(bs.rigid->getWorldTransform());
    bs.rigid->setSleepingThresholds(0.05f, 0.05f);
    dynamics_->addRigidBody(bs.rigid.get());
    bs.compoundDirty = true;
    ApplyBodySettings(rb, true);
}

// Detaches the colliders and marks them for rebuilding, since what they were built as depended on
// this body. The loop needs a copy, as UnbuildCollider erases from attached.
void PhysicsCore::UnbuildBody(Rigidbody& rb) {
    BodyState& bs = StateOf(rb);
    for (Collider* c : std::vector<Collider*>(bs.attached)) {
        UnbuildCollider(*c);
        StateOf(*c).needsBuild = true;
        dirty_ = true;
    }
    bs.attached.clear();
    bs.children.clear();
    if (bs.rigid) {
        dynamics_->removeRigidBody(bs.rigid.get());
        bs.rigid.reset();
    }
    bs.compound.reset();
    bs.retired.clear();
    bs.compoundDirty = false;
    bs.built = false;
}

// Compares the public fields with the values last applied and passes on what changed, so it can
// run before each step. force applies them regardless, as a new btRigidBody or a new shape needs.
void PhysicsCore::ApplyBodySettings(Rigidbody& rb, bool force) {
    BodyState& bs = StateOf(rb);
    if (!bs.rigid) return;
    btRigidBody& body = *bs.rigid;
    if (force || rb.drag != bs.dragSeen || rb.angularDrag != bs.angularDragSeen) {
        // Bullet damps by (1 - d)^dt; d = 1 - e^-drag makes the speed fall by e^-drag a second.
        float lin = 1.0f - std::exp(-std::max(rb.drag, 0.0f));
        float ang = 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f));
        // A drag of 1 gives a damping of 0.632, which leaves 0.368 of the speed after one second;
        // negative drag counts as 0.
        body.setDamping(lin, ang);
        bs.dragSeen = rb.drag;
        bs.angularDragSeen = rb.angularDrag;
    }
    if (force || rb.useGravity != bs.gravitySeen) {
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            // Both are needed: the flag keeps Bullet from handing the world's gravity to the body
            // again, and the zero removes what it already had.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        bs.gravitySeen = rb.useGravity;
        body.activate(true);
    }
    if (force || rb.constraints != bs.constraintsSeen) {
        const RigidbodyConstraints& k = rb.constraints;
        body.setLinearFactor(
            btVector3(k.freezePositionX ? 0 : 1, k.freezePositionY ? 0 : 1, k.freezePositionZ ? 0 : 1));
        body.setAngularFactor(
            btVector3(k.freezeRotationX ? 0 : 1, k.freezeRotationY ? 0 : 1, k.freezeRotationZ ? 0 : 1));
        // The factors mask later impulses but not motion already under way, so a newly frozen axis
        // is stopped here.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        bs.constraintsSeen = k;
    }
    if (force || rb.mass != bs.massSeen) {
        float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        // Without children there is no shape to derive the inertia from, so it is a tenth of the
        // mass on each axis: mass 10 gives 1. Zero would block rotation in Bullet.
        if (bs.children.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        bs.massSeen = rb.mass;
    }
}

// Settles how the collider moves, then gives it one of two forms: a convex solid collider on a
// dynamic body becomes a child of the compound, others get their own collision object. The *Seen
// values stored on the way are what SyncColliders compares against.
void PhysicsCore::BuildCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (st.built) UnbuildCollider(c);
    st.needsBuild = false;
    st.built = true;
    ++st.poseVersion;
    Object& object = c.GetObject();
    st.parentSeen = object.Parent();
    st.layerSeen = object.Layer();
    // A character capsule is never a trigger, whatever its isTrigger field says.
    st.triggerSeen = c.isTrigger && !dynamic_cast<CharacterCapsule*>(&c);
    st.keySeen = c.Key();
    st.scaleSeen = ShapeScale(c);
    st.centerSeen = c.center;
    st.changeSeen = c.GetTransform().ChangeCount();
    st.body = nullptr;
    st.carrier = nullptr;

    // The order decides: a capsule stands for itself even below a body, a body is preferred to a
    // carrying capsule, and a collider with neither is static until its transform changes.
    if (dynamic_cast<CharacterCapsule*>(&c)) {
        st.motion = Motion::Capsule;
    } else if (Rigidbody* rb = NearestBody(object)) {
        BodyState& bs = StateOf(*rb);
        if (!bs.built) BuildBody(*rb);
        st.body = rb;
        st.motion = bs.kinematicBuilt ? Motion::Kinematic : Motion::Dynamic;
    } else if (CharacterCapsule* carrier = NearestCapsule(object, c)) {
        st.carrier = carrier;
        st.motion = Motion::Carried;
    } else {
        // Once moved, a collider stays Moved through later rebuilds and does not fall back to
        // Static.
        st.motion = st.moved ? Motion::Moved : Motion::Static;
    }

    st.shape = c.BuildShape(st.scaleSeen);
    // Without a shape it counts as built but has no object, so it is not tried again until
    // something marks it.
    if (!st.shape) return;
    st.pose = PoseFromTransform(c);

    if (st.body) {
        BodyState& bs = StateOf(*st.body);
        bs.attached.push_back(&c);
        // Place of the collider relative to the body, whose scale is left out. Later, body pose *
        // localToBody gives the world pose back.
        st.localToBody = BodyPoseFromTransform(*st.body).inverseTimes(st.pose);
        if (st.motion == Motion::Dynamic && !st.triggerSeen) {
            if (st.shape->isConvex()) {
                bs.children.push_back(&c);
                bs.compoundDirty = true;
                return;
            }
            if (!st.warnedMesh) {
                LogWarning(
                    "[Physics] mesh collider on \"{}\" is part of a dynamic body: it moves with the body "
                    "but the body does not collide with it; make the body kinematic or use convex colliders",
                    object.Name());
                st.warnedMesh = true;
            }
        }
    }

    int flags = 0;
    if (st.motion == Motion::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (st.triggerSeen) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

    if (st.motion == Motion::Kinematic && !st.triggerSeen) {
        // A rigid body, so that the solver knows how fast it pushes what it touches.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, st.shape.get());
        st.object = std::make_unique<btRigidBody>(info);
        st.rigidObject = true;
    } else {
        st.object = std::make_unique<btCollisionObject>();
        st.object->setCollisionShape(st.shape.get());
        st.rigidObject = false;
    }
    btCollisionObject& obj = *st.object;
    // Has to come before the object is added to the world. A btRigidBody with mass 0 flags itself
    // static; this replaces that with kinematic, so that Bullet derives a velocity from its moves.
    obj.setCollisionFlags(flags);
    obj.setUserIndex(kLinkCollider);
    obj.setUserPointer(&c);
    obj.setWorldTransform(st.pose);
    obj.setInterpolationWorldTransform(st.pose);
    if (st.motion != Motion::Static) obj.setActivationState(DISABLE_DEACTIVATION);
    if (st.rigidObject) {
        dynamics_->addRigidBody(static_cast<btRigidBody*>(&obj));
        obj.setActivationState(DISABLE_DEACTIVATION);
    } else {
        dynamics_->addCollisionObject(&obj);
    }
    ++st.poseVersion;
}

// Undoes BuildCollider and leaves registered and needsBuild alone; the caller decides whether it
// is built again. A compound child has no object to remove, but its departure makes the compound
// due for a rebuild.
void PhysicsCore::UnbuildCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (st.object) {
        if (st.rigidObject) {
            dynamics_->removeRigidBody(static_cast<btRigidBody*>(st.object.get()));
        } else {
            dynamics_->removeCollisionObject(st.object.get());
        }
        st.object.reset();
    }
    if (st.body) {
        BodyState& bs = StateOf(*st.body);
        std::erase(bs.attached, &c);
        if (std::find(bs.children.begin(), bs.children.end(), &c) != bs.children.end()) {
            std::erase(bs.children, &c);
            bs.compoundDirty = true;
            dirty_ = true;
            // The old compound still points at the shape until it is rebuilt.
            if (st.shape) bs.retired.push_back(std::move(st.shape));
        }
    }
    st.shape.reset();
    st.childIndex = -1;
    st.body = nullptr;
    st.carrier = nullptr;
    st.rigidObject = false;
    st.built = false;
}

// Makes one shape from the body's children, or falls back to the empty shape without contacts. The
// old compound and the retired shapes live until the end, because the btRigidBody and cached pairs
// refer to them until the swap is done.
void PhysicsCore::RebuildCompound(Rigidbody& rb) {
    BodyState& bs = StateOf(rb);
    bs.compoundDirty = false;
    if (!bs.rigid) return;
    // Sorted by id so that the order does not depend on which collider was built first. ColliderOf
    // applies Bullet's child index to this list, so compound and list have to agree.
    std::sort(bs.children.begin(), bs.children.end(),
              [](const Collider* a, const Collider* b) { return StateOf(*a).id < StateOf(*b).id; });
    std::unique_ptr<btCollisionShape> old = std::move(bs.compound);
    if (bs.children.empty()) {
        bs.rigid->setCollisionShape(emptyShape_.get());
        bs.rigid->setCollisionFlags(bs.rigid->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.children.size()));
        for (size_t i = 0; i < bs.children.size(); ++i) {
            ColliderState& child = StateOf(*bs.children[i]);
            compound->addChildShape(child.localToBody, child.shape.get());
            child.childIndex = static_cast<int>(i);
        }
        bs.rigid->setCollisionShape(compound.get());
        bs.rigid->setCollisionFlags(bs.rigid->getCollisionFlags() &
                                    ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        bs.compound = std::move(compound);
    }
    // Cached pair algorithms know the old shape.
    if (btBroadphaseProxy* proxy = bs.rigid->getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    }
    dynamics_->updateSingleAabb(bs.rigid.get());
    ApplyBodySettings(rb, true);
    bs.rigid->activate(true);
    bs.retired.clear();
}

// Brings Bullet up to date with what has been marked. The order within a pass matters: colliders
// need to know how their body was built, and a compound needs its children's shapes.
void PhysicsCore::Flush() {
    if (filterDirty_) {
        filterDirty_ = false;
        btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Refilter(objects[i]);
    }
    if (!dirty_) return;
    // Building one thing can dirty another (a body rebuilt re-attaches its colliders).
    for (int pass = 0; pass < 4 && dirty_; ++pass) {
        // Cleared first, so that whatever is marked during the pass leads to another. After four
        // passes the rest waits for the next Flush.
        dirty_ = false;
        for (Rigidbody* rb : bodies_) {
            BodyState& bs = StateOf(*rb);
            if (bs.needsBuild || !bs.built || bs.kinematicBuilt != rb->isKinematic) BuildBody(*rb);
        }
        for (Collider* c : colliders_) {
            if (StateOf(*c).needsBuild) BuildCollider(*c);
        }
        for (Rigidbody* rb : bodies_) {
            if (StateOf(*rb).compoundDirty) RebuildCompound(*rb);
        }
    }
}

void PhysicsCore::Refilter(btCollisionObject* object) {
    // A new proxy is paired afresh, through the filter.
    if (object && object->getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(object);
}

// A compound child has no proxy of its own, so its whole body is paired afresh.
void PhysicsCore::RefilterCollider(Collider& c) {
    ColliderState& st = StateOf(c);
    if (st.object) {
        Refilter(st.object.get());
    } else if (st.body && StateOf(*st.body).rigid) {
        Refilter(StateOf(*st.body).rigid.get());
    }
}

// ---- filters ----------------------------------------------------------------------------------

Collider* PhysicsCore::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kLinkCollider) return static_cast<Collider*>(object->getUserPointer());
    // For a compound, Bullet's index picks the child. Without a valid index a sole child is still
    // certain; with several the answer is null, and the contact passes drop the point.
    if (object->getUserIndex() == kLinkBody) {
        const BodyState& bs = StateOf(*static_cast<Rigidbody*>(object->getUserPointer()));
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < bs.children.size())
            return bs.children[static_cast<size_t>(childIndex)];
        if (bs.children.size() == 1) return bs.children.front();
    }
    return nullptr;
}

Rigidbody* PhysicsCore::BodyOf(const btCollisionObject* object) {
    if (object && object->getUserIndex() == kLinkBody)
        return static_cast<Rigidbody*>(object->getUserPointer());
    return nullptr;
}

void PhysicsCore::SetIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    uint64_t key = PairKey(a, b);
    // insert and erase tell whether anything changed; if not, the pairing still holds and
    // refiltering is spared.
    if (ignore) {
        if (!ignored_.insert(key).second) return;
    } else {
        if (ignored_.erase(key) == 0) return;
    }
    Flush();
    RefilterCollider(a);
    RefilterCollider(b);
}

bool PhysicsCore::Ignored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(PairKey(a, b)) != 0;
}

// Cheap tests come first and the ignore list, which may walk compounds, later. Two static things
// never pair, even when one is a trigger, while a trigger pairs with moving things if owner,
// layers and ignore list allow it.
bool PhysicsCore::ShouldPair(const btCollisionObject* oa, const btCollisionObject* ob) const {
    struct Side {
        const void* owner = nullptr;
        const Collider* collider = nullptr;  // null for a dynamic body's compound
        const BodyState* body = nullptr;
        int layer = 0;
        bool trigger = false;
        Motion motion = Motion::Static;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kLinkBody) {
            const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
            s.owner = rb;
            s.body = &StateOf(*rb);
            s.layer = s.body->layerSeen;
            s.motion = Motion::Dynamic;
            return s;
        }
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        const ColliderState& st = StateOf(*c);
        s.collider = c;
        s.layer = st.layerSeen;
        s.trigger = st.triggerSeen;
        s.motion = st.motion;
        // Colliders of one body, or carried by one capsule, share an owner and so never pair with
        // each other.
        s.owner = st.body      ? static_cast<const void*>(st.body)
                  : st.carrier ? static_cast<const void*>(st.carrier)
                               : static_cast<const void*>(c);
        return s;
    };
    if (oa->getUserIndex() == kLinkNone || ob->getUserIndex() == kLinkNone) return false;
    Side a = side(oa);
    Side b = side(ob);
    if (a.owner == b.owner) return false;
    if (!layers.Collide(a.layer, b.layer)) return false;
    if (IsStill(a.motion) && IsStill(b.motion)) return false;
    if (!ignored_.empty()) {
        auto each = [](const Side& s, auto&& fn) {
            if (s.collider) return fn(*s.collider);
            for (const Collider* child : s.body->children) {
                if (fn(*child)) return true;
            }
            return false;
        };
        // A compound has a single pair with the other object, so one ignored child is enough to
        // drop it.
        bool ignored = each(a, [&](const Collider& ca) {
            return each(b, [&](const Collider& cb) { return Ignored(ca, cb); });
        });
        if (ignored) return false;
    }
    if (a.trigger || b.trigger) return true;
    // Solid contacts matter only where a dynamic body takes part: two kinematic or static things
    // pass through each other (a platform gliding along the level mesh costs nothing).
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

// Tells whether a collider is an obstacle to the capsule. Triggers are not, and neither are
// colliders the capsule carries, which would otherwise stand in its own way.
bool PhysicsCore::BlocksCapsule(const CharacterCapsule& capsule, const Collider& other) const {
    if (&other == &capsule || other.IsDestroyed()) return false;
    const ColliderState& st = StateOf(other);
    if (!st.registered || st.triggerSeen) return false;
    if (st.carrier == &capsule) return false;
    if (!layers.Collide(StateOf(capsule).layerSeen, st.layerSeen)) return false;
    return !Ignored(capsule, other);
}

// Decides whether a query may report the collider. Layer and trigger state are those the
// simulation last took over, so a later edit counts after the next sync.
bool QueryFilter::Accept(const Collider* c) const {
    if (!c || c->IsDestroyed()) return false;
    const ColliderState& st = PhysicsCore::StateOf(*c);
    if (!st.registered) return false;
    if (!(layerMask & LayerBit(st.layerSeen))) return false;
    if (st.triggerSeen && !triggers) return false;
    if (ignore) {
        for (const Collider* skip : ignore->colliders) {
            if (skip == c) return false;
        }
        if (ignore->hierarchy) {
            const Object& o = c->GetObject();
            if (&o == ignore->hierarchy || o.IsDescendantOf(*ignore->hierarchy)) return false;
        }
    }
    return true;
}

// ---- per-step sync ----------------------------------------------------------------------------

void PhysicsCore::SetGravity(const glm::vec3& g) {
    gravity = g;
    dynamics_->setGravity(ToBt(g));
    // Bullet passes a new world gravity on to awake bodies only, so it is set here for sleeping
    // ones too, and they are woken to react to it.
    for (Rigidbody* rb : bodies_) {
        BodyState& bs = StateOf(*rb);
        if (bs.rigid && rb->useGravity) {
            bs.rigid->setGravity(ToBt(g));
            bs.rigid->activate(true);
        }
    }
}

// Moves a collider's object and raises its pose version, which makes StillTouching fail and the
// overlap be tested again. With teleport both transforms match and Bullet sees no motion; without
// it the old interpolation transform stays, and for a kinematic rigid body Bullet derives the
// velocity from the difference.
void PhysicsCore::SetObjectPose(ColliderState& st, const btTransform& pose, bool teleport) {
    st.pose = pose;
    ++st.poseVersion;
    if (!st.object) return;
    st.object->setWorldTransform(pose);
    if (teleport) st.object->setInterpolationWorldTransform(pose);
    if (st.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(st.object.get());
}

// Finds what changed on built colliders. A change of shape, parent or trigger state marks the
// collider for the Flush that follows, while a changed position or rotation is taken over in
// place. An unchanged transform count ends the work early for colliders at rest.
void PhysicsCore::SyncColliders() {
    for (Collider* c : colliders_) {
        ColliderState& st = StateOf(*c);
        if (!st.built) continue;
        // Destroyed: gone from the simulation at once, though its memory lasts the frame.
        if (c->IsDestroyed()) {
            UnbuildCollider(*c);
            continue;
        }
        bool trigger = c->isTrigger && st.motion != Motion::Capsule;
        Object* parent = c->GetObject().Parent();
        if (trigger != st.triggerSeen || parent != st.parentSeen || !(c->Key() == st.keySeen) ||
            c->center != st.centerSeen) {
            st.needsBuild = true;
            dirty_ = true;
            continue;
        }
        uint32_t change = c->GetTransform().ChangeCount();
        if (change == st.changeSeen) continue;
        st.changeSeen = change;
        if (ShapeScale(*c) != st.scaleSeen) {
            st.needsBuild = true;
            dirty_ = true;
            continue;
        }
        if (!st.shape) continue;
        btTransform pose = PoseFromTransform(*c);
        switch (st.motion) {
            case Motion::Static:
                // From now on it is a moving collider: it meets static ones, and Bullet must know.
                st.moved = true;
                st.motion = Motion::Moved;
                if (st.object) {
                    st.object->setCollisionFlags(
                        (st.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
                    st.object->setActivationState(DISABLE_DEACTIVATION);
                    SetObjectPose(st, pose, true);
                    Refilter(st.object.get());
                }
                break;
            case Motion::Moved:
            case Motion::Carried:
            case Motion::Capsule:
                if (!SamePose(pose, st.pose)) SetObjectPose(st, pose, true);
                break;
            case Motion::Kinematic:
            case Motion::Dynamic: {
                // Moved relative to its body (an animated child)?
                BodyState& bs = StateOf(*st.body);
                btTransform local = BodyPoseFromTransform(*st.body).inverseTimes(pose);
                // When the whole body moved, the relative pose is unchanged and the body's own
                // sync handles it.
                if (SamePose(local, st.localToBody)) break;
                st.localToBody = local;
                ++st.poseVersion;
                // A compound child is updated inside the compound, and the body is woken so that
                // it reacts to its new outline.
                if (st.childIndex >= 0 && bs.compound) {
                    static_cast<btCompoundShape*>(bs.compound.get())
                        ->updateChildTransform(st.childIndex, local);
                    if (bs.rigid) {
                        dynamics_->updateSingleAabb(bs.rigid.get());
                        bs.rigid->activate(true);
                    }
                }
                break;
            }
        }
    }
    // Layers changed: pair afresh.
    for (Collider* c : colliders_) {
        ColliderState& st = StateOf(*c);
        int layer = c->GetObject().Layer();
        if (st.built && layer != st.layerSeen) {
            st.layerSeen = layer;
            RefilterCollider(*c);
        }
    }
    for (Rigidbody* rb : bodies_) {
        BodyState& bs = StateOf(*rb);
        // Flush returns early when nothing is dirty, so a flipped isKinematic has to be noticed
        // here.
        if (bs.built && bs.kinematicBuilt != rb->isKinematic) {
            bs.needsBuild = true;
            dirty_ = true;
        }
        int layer = rb->GetObject().Layer();
        if (bs.built && layer != bs.layerSeen) {
            bs.layerSeen = layer;
            if (bs.rigid) Refilter(bs.rigid.get());
        }
    }
}

// Finds the constant spin about a world axis that turns from into to within dt. The delta is
// negated if needed to take the shorter way round. A quarter turn about y in 0.02 s has w = s =
// 0.707, an angle of 1.571 and thus 78.5 rad/s.
static glm::vec3 AngularVelocityBetween(const glm::quat& from, const glm::quat& to, float dt) {
    glm::quat delta = glm::normalize(to * glm::inverse(from));
    if (delta.w < 0.0f) delta = -delta;
    float s = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
    if (s < 1e-6f) return glm::vec3(0.0f);
    float angle = 2.0f * std::atan2(s, delta.w);
    return glm::vec3(delta.x, delta.y, delta.z) / s * (angle / dt);
}

// Takes over teleports and, with applyMoves, pending move targets, then poses the Bullet objects.
// dt matters just for kinematic velocities, so it may be 0 when no step follows.
void PhysicsCore::SyncBodiesBeforeStep(float dt, bool applyMoves) {
    for (Rigidbody* rb : bodies_) {
        BodyState& bs = StateOf(*rb);
        if (!bs.built) continue;
        // Outside a step only teleports are taken over; moves wait for the step they belong to.
        bool hasTargetPosition = bs.hasTargetPosition && applyMoves;
        bool hasTargetRotation = bs.hasTargetRotation && applyMoves;
        uint32_t change = rb->GetTransform().ChangeCount();
        // The count was stored after the core's own last write, so a difference means something
        // else wrote the transform.
        bool teleport = change != bs.changeSeen;
        bs.teleported = teleport;
        glm::vec3 oldPosition = bs.position;
        glm::quat oldRotation = bs.rotation;
        if (teleport) {
            bs.position = rb->GetTransform().Position();
            bs.rotation = glm::normalize(rb->GetTransform().Rotation());
        }
        if (hasTargetPosition) bs.position = bs.targetPosition;
        if (hasTargetRotation) bs.rotation = glm::normalize(bs.targetRotation);
        bool moved = teleport || hasTargetPosition || hasTargetRotation;
        btTransform pose = ToBt(bs.position, bs.rotation);

        if (bs.rigid) {
            ApplyBodySettings(*rb, false);
            if (moved) {
                bs.rigid->setWorldTransform(pose);
                bs.rigid->setInterpolationWorldTransform(pose);
                bs.rigid->activate(true);
                dynamics_->updateSingleAabb(bs.rigid.get());
                // Triggers and meshes on the body have their own objects and must follow it.
                // Compound children move with the btRigidBody, so for them raising the version is
                // enough.
                for (Collider* c : bs.attached) {
                    ColliderState& st = StateOf(*c);
                    if (st.object) {
                        SetObjectPose(st, pose * st.localToBody, true);
                    } else {
                        ++st.poseVersion;
                    }
                }
            }
            bs.velocityBeforeStep = ToGlm(bs.rigid->getLinearVelocity());
        } else {
            // Kinematic: a teleport carries no velocity, a move does; no move in a step is a stop.
            if (!applyMoves && !teleport) {
                // Between steps: the last move's velocity stands.
            } else if (teleport && !hasTargetPosition && !hasTargetRotation) {
                bs.linearVelocity = glm::vec3(0.0f);
                bs.angularVelocity = glm::vec3(0.0f);
            } else if (moved && dt > 0.0f) {
                // With both a teleport and a move, the velocity counts from where the teleport put
                // the body. Moving from x = 0 to 0.1 in 0.02 s gives 5 m/s.
                glm::vec3 from = teleport ? rb->GetTransform().Position() : oldPosition;
                glm::quat fromRotation =
                    teleport ? glm::normalize(rb->GetTransform().Rotation()) : oldRotation;
                bs.linearVelocity = (bs.position - from) / dt;
                bs.angularVelocity = AngularVelocityBetween(fromRotation, bs.rotation, dt);
            } else {
                bs.linearVelocity = glm::vec3(0.0f);
                bs.angularVelocity = glm::vec3(0.0f);
            }
            // A pure teleport resets the interpolation pose too, so that Bullet does not read the
            // jump as speed and fling what the body touches.
            bool jump = teleport && !hasTargetPosition && !hasTargetRotation;
            if (moved) {
                for (Collider* c : bs.attached) {
                    ColliderState& st = StateOf(*c);
                    if (st.object) SetObjectPose(st, pose * st.localToBody, jump);
                }
            }
            bs.velocityBeforeStep = bs.linearVelocity;
        }
        if (applyMoves) bs.hasTargetPosition = bs.hasTargetRotation = false;
    }
}

// Carries the results back to the transforms. Writing a transform raises its change count, so the
// counts are stored again afterwards; otherwise the next sync would take the core's own write for
// a teleport.
void PhysicsCore::SyncBodiesAfterStep() {
    for (Rigidbody* rb : bodies_) {
        BodyState& bs = StateOf(*rb);
        if (!bs.built) continue;
        Transform& t = rb->GetTransform();
        if (bs.rigid) {
            const btTransform& pose = bs.rigid->getWorldTransform();
            // Sleeping bodies are left alone, so their transforms and pose versions stay as they
            // are and StillTouching can skip their pairs.
            bool awake = bs.rigid->isActive() || bs.teleported;
            bs.linearVelocity = ToGlm(bs.rigid->getLinearVelocity());
            bs.angularVelocity = ToGlm(bs.rigid->getAngularVelocity());
            if (awake) {
                bs.position = ToGlm(pose.getOrigin());
                bs.rotation = glm::normalize(ToGlm(pose.getRotation()));
                t.SetPositionAndRotation(bs.position, bs.rotation);
                for (Collider* c : bs.attached) {
                    ColliderState& st = StateOf(*c);
                    if (st.object) {
                        SetObjectPose(st, pose * st.localToBody, false);
                    } else {
                        ++st.poseVersion;
                    }
                    // The child's world pose changed with its body; recording that keeps
                    // SyncColliders from examining it again.
                    st.changeSeen = c->GetTransform().ChangeCount();
                }
                // Integration moved it after collision detection.
                dynamics_->updateSingleAabb(bs.rigid.get());
            }
        } else {
            // Written only on a difference, so a platform at rest does not raise its change count
            // at each step.
            if (t.Position() != bs.position || t.Rotation() != bs.rotation) {
                t.SetPositionAndRotation(bs.position, bs.rotation);
                for (Collider* c : bs.attached) StateOf(*c).changeSeen = c->GetTransform().ChangeCount();
            }
        }
        bs.changeSeen = t.ChangeCount();
    }
}

// Brings Bullet in line with the components without simulating. Here as in Simulate, the second
// Flush builds what SyncColliders has marked.
void PhysicsCore::SyncTransforms() {
    Flush();
    SyncColliders();
    Flush();
    SyncBodiesBeforeStep(0.0f, false);
    // No step follows: what the bodies were told stays their state until the next step.
    for (Rigidbody* rb : bodies_) StateOf(*rb).changeSeen = rb->GetTransform().ChangeCount();
}

// The order is fixed: builds and collider changes first, since posing bodies needs their attached
// objects, then the step, then the poses back, because the trigger tests use the poses the step
// ended with. Callbacks wait for DeliverEvents.
void PhysicsCore::Simulate(float dt) {
    Flush();
    SyncColliders();
    Flush();
    SyncBodiesBeforeStep(dt, true);
    // Exactly one substep of exactly dt: no interpolation, no catch-up.
    dynamics_->stepSimulation(dt, 0, dt);
    SyncBodiesAfterStep();
    // Broadphase pairs are those of the step's start: a dynamic body that drifted into a trigger's
    // bounds during the step is paired (and reported) a step later; everything moved by code is
    // paired at once.
    FindTriggerPairs();
    FindCollisionPairs();
    eventsPending_ = true;
}

// Updates the capsule's object at once instead of at the next sync. The count is stored as well,
// so SyncColliders does not repeat the move.
void PhysicsCore::CapsuleMoved(CharacterCapsule& capsule) {
    ColliderState& st = StateOf(capsule);
    st.changeSeen = capsule.GetTransform().ChangeCount();
    if (st.object) SetObjectPose(st, PoseFromTransform(capsule), true);
}

}  // namespace engine::detail
