// Trigger and collision contacts: found after each simulation, diffed against the previous step,
// delivered as enter / stay / exit callbacks.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine::detail {

namespace {

// Bullet keeps manifold points a little beyond touching; closer than this counts as contact.
constexpr float kContactDistance = 0.01f;

// Tells whether a collider may take part in new contacts. A destroyed or unregistered one yields
// no new record, so a pair it was in ends as an exit at the next delivery.
bool Live(const Collider* c) {
    return c && !c->IsDestroyed() && PhysicsCore::StateOf(*c).registered;
}

// A dynamic body's compound is never a trigger; trigger colliders on such a body have objects of
// their own. The flag is the one the object was built with, not the component's current field.
bool IsTrigger(const btCollisionObject* o) {
    if (o->getUserIndex() != kLinkCollider) return false;
    return PhysicsCore::StateOf(*static_cast<const Collider*>(o->getUserPointer())).triggerSeen;
}

// Collects the collider pairs of one contact test that actually touch.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    std::vector<std::pair<Collider*, Collider*>>* found = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        Collider* c0 = PhysicsCore::ColliderOf(w0->getCollisionObject(), index0);
        Collider* c1 = PhysicsCore::ColliderOf(w1->getCollisionObject(), index1);
        if (c0 && c1 && c0 != c1) found->emplace_back(c0, c1);
        return 0;
    }
};

}  // namespace

// Puts the collider with the lower id in a, so the same two colliders give the same key and sides
// in each step, whatever order Bullet reports them in. PlanEvents relies on this.
void PhysicsCore::FillRecord(PairRecord& r, Collider* x, Collider* y) const {
    if (StateOf(*y).id < StateOf(*x).id) std::swap(x, y);
    r.key = PairKey(*x, *y);
    r.a = x;
    r.b = y;
    // RemoveCollider raises the epoch, so a collider that left and returned between steps can be
    // told from one that stayed.
    r.epochA = StateOf(*x).epoch;
    r.epochB = StateOf(*y).epoch;
    // Empty when the collider has no body or shares its object with it, so that object is not
    // notified twice. It is stored because the collider may have lost its body by the time the
    // exit is delivered.
    auto bodyObject = [](const Collider* c) -> Ref<Object> {
        const Rigidbody* rb = StateOf(*c).body;
        if (rb && &rb->GetObject() != &c->GetObject()) return Ref<Object>(&rb->GetObject());
        return {};
    };
    r.bodyObjectA = bodyObject(x);
    r.bodyObjectB = bodyObject(y);
}

namespace {

// Convex against convex: do the two (margins included) overlap? GJK alone, no penetration depth.
bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    // The solver measures the gap between the shapes without their margins, and the margins are
    // added back at the end. For a Bullet sphere the margin is the radius: two spheres of radius
    // 0.5 with centres 0.9 apart overlap, since 0.9 <= 1.0.
    btGjkEpaSolver2::sResults result;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    // False means no gap was found: either the shapes overlap even without margins, or the solver
    // failed, which counts as no contact.
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) {
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return result.distance <= a.getMargin() + b.getMargin();
}

}  // namespace

// Spares TestTriggerPair the overlap test when nothing has changed. It reads triggers_, which
// holds the previous set until DeliverEvents swaps it, sorted by key as the binary search needs.
// Sleeping bodies keep their pose version, so pairs at rest end here.
bool PhysicsCore::StillTouching(const Collider& a, const Collider& b) const {
    // Touching at the last step, and neither has moved or changed since.
    uint64_t key = PairKey(a, b);
    auto it = std::lower_bound(triggers_.pairs.begin(), triggers_.pairs.end(), key,
                               [](const PairRecord& r, uint64_t k) { return r.key < k; });
    if (it == triggers_.pairs.end() || it->key != key) return false;
    const ColliderState& sa = StateOf(*it->a);
    const ColliderState& sb = StateOf(*it->b);
    return it->epochA == sa.epoch && it->epochB == sb.epoch && it->poseA == sa.poseVersion &&
           it->poseB == sb.poseVersion;
}

void PhysicsCore::TestTriggerPair(btCollisionObject* o0, btCollisionObject* o1) {
    // A dynamic body's compound is tested child by child; other objects are one collider each.
    auto parts = [](btCollisionObject* o, auto&& fn) {
        if (o->getUserIndex() == kLinkBody) {
            const BodyState& bs = StateOf(*static_cast<Rigidbody*>(o->getUserPointer()));
            const btTransform& pose = o->getWorldTransform();
            // The child's pose after the step is the body's pose times its place in the body. A
            // body with three convex colliders against one trigger gives three tests.
            for (Collider* child : bs.children) {
                const ColliderState& st = StateOf(*child);
                fn(child, st.shape.get(), pose * st.localToBody);
            }
        } else {
            fn(static_cast<Collider*>(o->getUserPointer()), o->getCollisionShape(), o->getWorldTransform());
        }
    };
    bool fallback = false;
    parts(o0, [&](Collider* c0, const btCollisionShape* s0, const btTransform& t0) {
        parts(o1, [&](Collider* c1, const btCollisionShape* s1, const btTransform& t1) {
            if (!s0 || !s1 || c0 == c1) return;
            if (!s0->isConvex() || !s1->isConvex()) {
                fallback = true;
                return;
            }
            if (StillTouching(*c0, *c1) || ConvexOverlap(*static_cast<const btConvexShape*>(s0), t0,
                                                         *static_cast<const btConvexShape*>(s1), t1)) {
                overlaps_.emplace_back(c0, c1);
            }
        });
    });
    if (fallback) {
        // A mesh: the full narrow phase.
        OverlapCollector collector;
        collector.found = &overlaps_;
        // Reports a result per contact point, so the same pair can be appended several times;
        // FindTriggerPairs removes the repeats.
        dynamics_->contactPairTest(o0, o1, collector);
    }
}

// Walks the broadphase pairs, already thinned by PairFilter, tests those with a trigger, and
// leaves newTriggers_ sorted by key without duplicates, as PlanEvents and the next step's
// StillTouching need it.
void PhysicsCore::FindTriggerPairs() {
    newTriggers_.Clear();
    overlaps_.clear();
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!IsTrigger(o0) && !IsTrigger(o1)) continue;
        TestTriggerPair(o0, o1);
    }
    for (auto& [x, y] : overlaps_) {
        if (!Live(x) || !Live(y)) continue;
        PairRecord r;
        FillRecord(r, x, y);
        // Remembered for StillTouching. They are read through r.a and r.b because FillRecord may
        // have swapped x and y.
        r.poseA = StateOf(*r.a).poseVersion;
        r.poseB = StateOf(*r.b).poseVersion;
        newTriggers_.pairs.push_back(r);
    }
    std::sort(newTriggers_.pairs.begin(), newTriggers_.pairs.end(),
              [](const PairRecord& l, const PairRecord& r) { return l.key < r.key; });
    auto last = std::unique(newTriggers_.pairs.begin(), newTriggers_.pairs.end(),
                            [](const PairRecord& l, const PairRecord& r) { return l.key == r.key; });
    newTriggers_.pairs.erase(last, newTriggers_.pairs.end());
}

// By the time contacts are read the solver has changed the velocities, so the impact speed comes
// from the value SyncBodiesBeforeStep saved. A collider with neither body nor capsule counts as
// standing still.
glm::vec3 PhysicsCore::VelocityBeforeStep(const Collider& c) const {
    const ColliderState& st = StateOf(c);
    if (st.body) return StateOf(*st.body).velocityBeforeStep;
    if (const auto* capsule = dynamic_cast<const CharacterCapsule*>(&c)) return capsule->Velocity();
    return glm::vec3(0.0f);
}

// Turns Bullet's manifolds into one record per collider pair. Points are first gathered flat in
// raw_, because those of one pair need not be adjacent, then sorted so that equal keys lie
// together and can be folded in one pass.
void PhysicsCore::FindCollisionPairs() {
    newCollisions_.Clear();
    raw_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactDistance) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!Live(c0) || !Live(c1) || c0 == c1) continue;
            if (!StateOf(*c0).body && !StateOf(*c1).body) continue;
            // Same id order as FillRecord, so the stored normal points from b toward a. With id 7
            // for c0 and 3 for c1, a is c1 and the normal is negated.
            bool aIs0 = StateOf(*c0).id < StateOf(*c1).id;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = aIs0 ? n : -n;
            cp.separation = pt.getDistance();
            Collider* a = aIs0 ? c0 : c1;
            Collider* b = aIs0 ? c1 : c0;
            raw_.push_back(
                {PairKey(*a, *b), static_cast<uint32_t>(raw_.size()), a, b, cp, pt.getAppliedImpulse()});
        }
    }
    // Not a stable sort: that one borrows a buffer from the heap every step.
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& l, const RawContact& r) {
        return l.key != r.key ? l.key < r.key : l.order < r.order;
    });
    // Each turn consumes one run of equal keys. Keys 5, 5, 9 give a record with first contact 0
    // and count 2, then one with first contact 2 and count 1.
    for (size_t i = 0; i < raw_.size();) {
        size_t j = i;
        PairRecord r;
        FillRecord(r, raw_[i].a, raw_[i].b);
        r.firstContact = static_cast<uint32_t>(newCollisions_.contacts.size());
        for (; j < raw_.size() && raw_[j].key == raw_[i].key; ++j) {
            newCollisions_.contacts.push_back(raw_[j].point);
            r.impulse += raw_[j].impulse;
        }
        r.contactCount = static_cast<uint32_t>(j - i);
        // Velocity of b as seen from a; Deliver negates it for the other side.
        r.relativeVelocity = VelocityBeforeStep(*r.b) - VelocityBeforeStep(*r.a);
        newCollisions_.pairs.push_back(r);
        i = j;
    }
}

// ---- delivery ---------------------------------------------------------------------------------

void PhysicsCore::PlanEvents(const PairSet& previous, const PairSet& current, bool trigger) {
    auto same = [](const PairRecord& p, const PairRecord& c) {
        return p.key == c.key && p.epochA == c.epochA && p.epochB == c.epochB;
    };
    // Exits, then enters, then stays; each in key order.
    size_t i = 0;
    size_t j = 0;
    std::vector<std::pair<EventKind, size_t>>& later = later_;
    later.clear();
    // Merges two lists sorted by key. Previous keys 1, 2, 4 and current keys 2, 3 give exits for 1
    // and 4, then an enter for 3, then a stay for 2, provided the epochs of 2 match.
    while (i < previous.pairs.size() || j < current.pairs.size()) {
        bool takePrevious = j == current.pairs.size() ||
                            (i < previous.pairs.size() && previous.pairs[i].key < current.pairs[j].key);
        bool takeCurrent = i == previous.pairs.size() ||
                           (j < current.pairs.size() && current.pairs[j].key < previous.pairs[i].key);
        if (takePrevious) {
            events_.push_back({EventKind::Exit, trigger, previous.pairs[i++], &previous});
        } else if (takeCurrent) {
            later.emplace_back(EventKind::Enter, j++);
        } else if (same(previous.pairs[i], current.pairs[j])) {
            later.emplace_back(EventKind::Stay, j++);
            ++i;
        } else {
            // The same two colliders, but one of them left and came back in between.
            events_.push_back({EventKind::Exit, trigger, previous.pairs[i++], &previous});
            later.emplace_back(EventKind::Enter, j++);
        }
    }
    for (EventKind kind : {EventKind::Enter, EventKind::Stay}) {
        for (auto& [k, index] : later) {
            if (k == kind) events_.push_back({kind, trigger, current.pairs[index], &current});
        }
    }
}

void PhysicsCore::DeliverEvents() {
    if (!eventsPending_) return;
    // Cleared before any callback runs, so calling this again from a callback does not deliver the
    // same step twice.
    eventsPending_ = false;
    events_.clear();
    // The new sets become the current ones; the old ones (whose contacts exits may point at) stay
    // untouched until the next step.
    std::swap(triggers_, newTriggers_);
    std::swap(collisions_, newCollisions_);
    // After the swap the new* members hold the previous step, hence the order of the arguments.
    PlanEvents(newTriggers_, triggers_, true);
    PlanEvents(newCollisions_, collisions_, false);
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
    delivering_ = false;
    events_.clear();
}

// Lists the components of the collider's object and, where it differs, of its body's object. They
// are held as Refs, since a callback may destroy a later receiver. Inactive and destroyed objects
// receive nothing.
void PhysicsCore::GatherReceivers(const Collider& self, const Ref<Object>& bodyObject) {
    receivers_.clear();
    auto add = [&](const Object& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        for (const auto& component : o.Components()) receivers_.emplace_back(component.get());
    };
    add(self.GetObject());
    if (Object* other = bodyObject.Get(); other && other != &self.GetObject()) add(*other);
}

void PhysicsCore::Deliver(const Event& e) {
    const PairRecord& p = e.pair;
    if (!p.a || !p.b) return;
    // One Collision per nesting depth: a callback that ends contacts delivers exits from inside
    // this call, and these must not overwrite what the outer callbacks still read. The pool holds
    // pointers, so growing it does not move them.
    ++depth_;
    if (static_cast<int>(collisionPool_.size()) < depth_)
        collisionPool_.push_back(std::make_unique<Collision>());
    Collision& collision = *collisionPool_[static_cast<size_t>(depth_ - 1)];
    // Copied out: callbacks may start nested deliveries that reuse the scratch list.
    std::vector<Ref<Component>> receivers;
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? p.a : p.b;
        Collider* other = side == 0 ? p.b : p.a;
        // Callbacks of the first side may have made ForgetPairs blank the pair.
        if (e.pair.a == nullptr) break;
        GatherReceivers(*self, side == 0 ? p.bodyObjectA : p.bodyObjectB);
        receivers.swap(receivers_);
        if (!e.trigger) {
            collision.collider = other;
            collision.object = &other->GetObject();
            collision.rigidbody = other->AttachedRigidbody();
            collision.thisCollider = self;
            collision.contacts.clear();
            // An exit reports neither contact points nor an impulse, since the colliders no longer
            // touch.
            if (e.kind != EventKind::Exit) {
                for (uint32_t k = 0; k < p.contactCount; ++k) {
                    ContactPoint cp = e.contacts->contacts[p.firstContact + k];
                    // The stored normal points toward a, so with this flip it points toward
                    // thisCollider on both sides.
                    if (side == 1) cp.normal = -cp.normal;
                    collision.contacts.push_back(cp);
                }
            }
            collision.relativeVelocity = side == 0 ? p.relativeVelocity : -p.relativeVelocity;
            collision.impulse = e.kind == EventKind::Exit ? 0.0f : p.impulse;
        }
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            // An earlier receiver may have destroyed or disabled this one.
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (e.trigger) {
                switch (e.kind) {
                    case EventKind::Enter:
                        c->OnTriggerEnter(*other);
                        break;
                    case EventKind::Stay:
                        c->OnTriggerStay(*other);
                        break;
                    case EventKind::Exit:
                        c->OnTriggerExit(*other);
                        break;
                }
            } else {
                switch (e.kind) {
                    case EventKind::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case EventKind::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case EventKind::Exit:
                        c->OnCollisionExit(collision);
                        break;
                }
            }
        }
        receivers.swap(receivers_);
    }
    --depth_;
}

// Ends contacts at once instead of at the next step: those of one collider, or with null those of
// colliders marked destroyed. Pairs in the current sets get their exit here.
void PhysicsCore::ForgetPairs(const Collider* only) {
    auto involved = [&](const PairRecord& p) {
        if (!p.a || !p.b) return false;
        if (only) return p.a == only || p.b == only;
        return p.a->IsDestroyed() || p.b->IsDestroyed();
    };
    // Pairs planned for delivery but not yet delivered must not reach a freed collider.
    if (delivering_) {
        for (Event& e : events_) {
            if (involved(e.pair)) e.pair.a = e.pair.b = nullptr;
        }
    }
    // Exits are copied out and the sets cleaned before anything is delivered, because a callback
    // may get back here and change the same sets.
    std::vector<Event> exits;
    for (PairSet* set : {&triggers_, &collisions_}) {
        bool trigger = set == &triggers_;
        for (const PairRecord& p : set->pairs) {
            if (involved(p)) exits.push_back({EventKind::Exit, trigger, p, set});
        }
        std::erase_if(set->pairs, involved);
    }
    // Dropped without an exit, as these were either not announced yet or belong to a step already
    // replaced.
    for (PairSet* set : {&newTriggers_, &newCollisions_}) std::erase_if(set->pairs, involved);
    for (const Event& e : exits) Deliver(e);
}

void PhysicsCore::DeliverDestroyedExits() {
    ForgetPairs(nullptr);
}

}  // namespace engine::detail
