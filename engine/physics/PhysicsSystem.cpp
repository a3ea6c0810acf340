/*
 * Checks and translates calls for the physics core, which owns the simulation, the settings and
 * the scratch lists. Component hooks register colliders and bodies with the core; each step then
 * runs SimulatePhysics before AfterPhysicsStep delivers the resulting events, and EndOfFrame
 * delivers the exits of destroyed objects. Queries reduce their input to a finite segment or
 * volume plus a filter, and give up early on input that cannot hit. Settings are built on a copy
 * and committed only when the whole document is good.
 */
#include "engine/physics/PhysicsSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

namespace {

bool FiniteVector(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable ray or sweep: unit direction and a length cut to what Bullet handles well.
bool Segment(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& to) {
    // The negated comparison also rejects a NaN length, which a plain "len <= 1e-12f" would let
    // through. NaN distances are tested here too, because std::clamp does not remove them.
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !FiniteVector(origin) || !FiniteVector(direction) || std::isnan(maxDistance))
        return false;
    // An infinite distance becomes 10000 and a negative one 0, which the next line rejects. With
    // origin zero, direction (0, 0, 2) and distance 5, the end point is (0, 0, 5).
    float distance = std::clamp(maxDistance, 0.0f, PhysicsSystem::kMaxQueryDistance);
    if (distance <= 0.0f) return false;
    to = origin + direction / len * distance;
    return true;
}

// The filter only points at the caller's ignore list, so it must not be kept beyond the query that
// made it.
detail::QueryFilter MakeFilter(int layerMask, QueryTriggers triggers, const QueryIgnore& ignore) {
    detail::QueryFilter f;
    f.layerMask = layerMask;
    f.triggers = triggers == QueryTriggers::Collide;
    f.ignore = &ignore;
    return f;
}

}  // namespace

// The core is built before the watches are placed, because the component hooks use core_ without
// checking it.
PhysicsSystem::PhysicsSystem(World& world) : core_(std::make_unique<detail::PhysicsCore>(world, *this)) {
    world.WatchComponents<Collider>(*this);
    world.WatchComponents<Rigidbody>(*this);
}

void PhysicsSystem::ComponentEnabled(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component))
        core_->AddCollider(*collider);
    else if (auto* body = dynamic_cast<Rigidbody*>(&component))
        core_->AddBody(*body);
}

void PhysicsSystem::ComponentDisabled(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component))
        core_->RemoveCollider(*collider);
    else if (auto* body = dynamic_cast<Rigidbody*>(&component))
        core_->RemoveBody(*body);
}

void PhysicsSystem::ComponentDestroyed(Component& component) {
    // Its memory goes next: contacts and ignore pairs that name it end now.
    if (auto* collider = dynamic_cast<Collider*>(&component))
        core_->ForgetCollider(*collider);
    else if (auto* body = dynamic_cast<Rigidbody*>(&component))
        core_->RemoveBody(*body);
}

// Defined here, where PhysicsCore is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Get(World& world) {
    return world.GetSystem<PhysicsSystem>();
}

void PhysicsSystem::SimulatePhysics(float dt) {
    core_->Simulate(dt);
}

void PhysicsSystem::AfterPhysicsStep() {
    core_->DeliverEvents();
}

void PhysicsSystem::EndOfFrame() {
    core_->DeliverDestroyedExits();
}

// A scene without a "physics" entry leaves the current settings as they are, including those an
// earlier scene loaded.
void PhysicsSystem::SceneLoaded(Scene& scene) {
    const nlohmann::json& settings = scene.Settings();
    auto it = settings.find("physics");
    if (it != settings.end()) LoadSettings(*it);
}

glm::vec3 PhysicsSystem::Gravity() const {
    return core_->gravity;
}

void PhysicsSystem::SetGravity(const glm::vec3& gravity) {
    if (!FiniteVector(gravity)) {
        LogError("[Physics] gravity must be finite");
        return;
    }
    core_->SetGravity(gravity);
}

const CollisionLayers& PhysicsSystem::Layers() const {
    return core_->layers;
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (!CollisionLayers::Valid(a) || !CollisionLayers::Valid(b)) {
        LogError("[Physics] no layer pair ({}, {}): layers are 0 to 31", a, b);
        return;
    }
    // An unchanged pair stops here and spares the refiltering of everything. The matrix is
    // symmetric, so the order of a and b does not matter.
    if (core_->layers.Collide(a, b) == collide) return;
    core_->layers.Set(a, b, collide);
    core_->RefilterAll();
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
    return core_->layers.Collide(a, b);
}

void PhysicsSystem::SetLayerName(int layer, std::string name) {
    core_->layers.SetName(layer, std::move(name));
}

std::optional<int> PhysicsSystem::LayerFromName(std::string_view name) const {
    return core_->layers.Find(name);
}

// Names on layers 8 and 10 give 256 | 1024 = 1280. If no name is known the mask is 0, which
// selects no layer.
int PhysicsSystem::LayerMask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    for (std::string_view name : names) {
        if (auto layer = core_->layers.Find(name)) {
            mask |= LayerBit(*layer);
        } else {
            LogError("[Physics] no layer named \"{}\"", name);
        }
    }
    return mask;
}

// Errors are collected rather than returned one by one, so a single load reports every problem
// found. Keys that are absent leave their setting unchanged.
bool PhysicsSystem::LoadSettings(const nlohmann::json& settings) {
    std::vector<std::string> errors;
    if (!settings.is_object()) {
        LogError("[Physics] physics settings must be an object");
        return false;
    }
    std::optional<glm::vec3> gravity;
    if (auto it = settings.find("gravity"); it != settings.end()) {
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number()) {
            gravity = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
            if (!FiniteVector(*gravity)) errors.push_back("\"gravity\" must be finite");
        } else {
            errors.push_back("\"gravity\" must be three numbers");
        }
    }
    // Names and pairs are applied to this copy, so a later error leaves the live layers untouched.
    // Names are read before the matrix because pairs may use names introduced by the same
    // document.
    CollisionLayers layers = core_->layers;
    if (auto it = settings.find("layerNames"); it != settings.end()) {
        if (!it->is_array() || it->size() > CollisionLayers::kCount) {
            errors.push_back("\"layerNames\" must be a list of at most 32 names");
        } else {
            // A list shorter than 32 renames only the first layers; the others keep their names.
            for (size_t i = 0; i < it->size(); ++i) {
                if ((*it)[i].is_string()) {
                    layers.SetName(static_cast<int>(i), (*it)[i].get<std::string>());
                } else {
                    errors.push_back(fmt::format("\"layerNames\"[{}] is not a text", i));
                }
            }
        }
    }
    bool hasMatrix = false;
    if (auto it = settings.find("collisionMatrix"); it != settings.end()) {
        hasMatrix = true;
        // The pairs list exceptions, so the matrix starts from all colliding. With [[8, 10]] only
        // that pair ends up switched off, and an empty list switches everything back on.
        layers.CollideAll();
        if (!it->is_array()) {
            errors.push_back("\"collisionMatrix\" must be a list of layer pairs");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& pair = (*it)[i];
                if (!pair.is_array() || pair.size() != 2) {
                    errors.push_back(fmt::format("\"collisionMatrix\"[{}] is not a pair of layers", i));
                    continue;
                }
                // -1 stands for a layer not resolved. An unknown name, or a value that is neither
                // integer nor text such as 8.5, keeps it and fails the Valid test below.
                int ab[2] = {-1, -1};
                for (size_t k = 0; k < 2; ++k) {
                    const nlohmann::json& v = pair[k];
                    if (v.is_number_integer()) {
                        ab[k] = v.get<int>();
                    } else if (v.is_string()) {
                        ab[k] = layers.Find(v.get<std::string>()).value_or(-1);
                    }
                    if (!CollisionLayers::Valid(ab[k])) {
                        errors.push_back(
                            fmt::format("\"collisionMatrix\"[{}] names no layer: {}", i, v.dump()));
                    }
                }
                if (CollisionLayers::Valid(ab[0]) && CollisionLayers::Valid(ab[1]))
                    layers.Set(ab[0], ab[1], false);
            }
        }
    }
    if (!errors.empty()) {
        for (const std::string& e : errors) LogError("[Physics] settings: {}", e);
        return false;
    }
    if (gravity) core_->SetGravity(*gravity);
    core_->layers = layers;
    // Only the matrix changes which pairs may meet, so new names or gravity alone need no
    // refiltering.
    if (hasMatrix) core_->RefilterAll();
    return true;
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    core_->SetIgnored(a, b, ignore);
}

bool PhysicsSystem::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return core_->Ignored(a, b);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers,
                                                 const QueryIgnore& ignore) {
    glm::vec3 to;
    if (!Segment(origin, direction, maxDistance, to)) return std::nullopt;
    // The scratch list is reused between calls to save allocations; the hit is returned by value,
    // so the next ray cannot alter it.
    std::vector<RaycastHit>& hits = core_->rayScratch;
    hits.clear();
    core_->RayTest(origin, to, MakeFilter(layerMask, triggers, ignore), false, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

int PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::vector<RaycastHit>& out, int layerMask, QueryTriggers triggers,
                              const QueryIgnore& ignore) {
    out.clear();
    glm::vec3 to;
    if (!Segment(origin, direction, maxDistance, to)) return 0;
    core_->RayTest(origin, to, MakeFilter(layerMask, triggers, ignore), true, out);
    // Nearest first, one hit per collider (a mesh is crossed at many triangles).
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances are ordered by collider id, so the result does not depend on the order
        // in which Bullet reports hits.
        if (a.distance != b.distance) return a.distance < b.distance;
        return detail::PhysicsCore::StateOf(*a.collider).id < detail::PhysicsCore::StateOf(*b.collider).id;
    });
    size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread hit is overwritten. Because the list is
    // sorted, the first hit kept for a collider is its nearest: A at 2, B at 3, A at 5 becomes A
    // at 2, B at 3.
    for (size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept; ++k) seen = seen || out[k].collider == out[i].collider;
        if (!seen) out[kept++] = out[i];
    }
    out.resize(kept);
    return static_cast<int>(out.size());
}

std::optional<RaycastHit> PhysicsSystem::SphereCast(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    int layerMask, QueryTriggers triggers,
                                                    const QueryIgnore& ignore) {
    glm::vec3 to;
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0.0f) || !Segment(origin, direction, maxDistance, to)) return std::nullopt;
    RaycastHit hit;
    if (!core_->SphereSweep(origin, radius, to, MakeFilter(layerMask, triggers, ignore), hit))
        return std::nullopt;
    return hit;
}

int PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 int layerMask, QueryTriggers triggers, const QueryIgnore& ignore) {
    out.clear();
    if (!(radius > 0.0f) || !FiniteVector(center)) return 0;
    // The shape lives on the stack and serves this one test; it is never added to the world.
    btSphereShape sphere(radius);
    core_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)),
                   MakeFilter(layerMask, triggers, ignore), out);
    return static_cast<int>(out.size());
}

// Gathers all overlaps into the core's shared scratch list and looks only at the count, so each
// call overwrites what the previous one left there.
bool PhysicsSystem::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggers triggers,
                                const QueryIgnore& ignore) {
    return OverlapSphere(center, radius, core_->overlapScratch, layerMask, triggers, ignore) > 0;
}

int PhysicsSystem::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& rotation, std::vector<Collider*>& out, int layerMask,
                              QueryTriggers triggers, const QueryIgnore& ignore) {
    out.clear();
    if (!FiniteVector(center) || !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f))
        return 0;
    btBoxShape box(detail::ToBt(halfExtents));
    // The margin shrinks with thin boxes so that it stays a small part of them: a smallest half
    // extent of 0.1 gives 0.02, while 0.2 and above give the full 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    // The rotation is normalized because Bullet expects a unit quaternion; a scaled one is
    // accepted from the caller.
    core_->Overlap(box, detail::ToBt(center, glm::normalize(rotation)),
                   MakeFilter(layerMask, triggers, ignore), out);
    return static_cast<int>(out.size());
}

// Call this between writing a transform and querying in the same step, or the query still finds
// the collider at its old pose.
void PhysicsSystem::SyncTransforms() {
    core_->SyncTransforms();
}

void PhysicsSystem::DebugLines(std::vector<DebugLine>& out) {
    core_->DebugLines(out);
}

int PhysicsSystem::ColliderCount() const {
    return core_->ColliderCount();
}

int PhysicsSystem::BodyCount() const {
    return core_->BodyCount();
}

int PhysicsSystem::TriggerPairCount() const {
    return core_->TriggerPairCount();
}

int PhysicsSystem::ContactPairCount() const {
    return core_->ContactPairCount();
}

}  // namespace engine
