#pragma once
// The physics of a world: one Bullet dynamics world, stepped once per engine physics step with a
// single fixed substep (no interpolation, no catch-up substeps), single-threaded and
// deterministic: the same scene driven the same way ends in the same place, bit for bit.
//
// Each physics step: transforms written since the last step are taken over (teleports), kinematic
// bodies make their moves, the simulation runs, dynamic bodies write their transforms back, and
// then trigger and collision contacts are computed from the narrow phase. AfterPhysicsStep
// delivers them: trigger exits, enters and stays, then collision exits, enters and stays, each
// list ordered by the colliders' creation order, each pair first to the older collider's side.
// Exits also come when a collider is switched off, its object deactivated or destroyed (for a
// destroyed one at the latest at the end of the frame, before it is freed). Stays come every step
// while two volumes overlap, sleeping bodies included. Triggers are tested at the poses the step
// ends with; a dynamic body that drifts into a trigger's bounds during a step is found one step
// later (anything moved by code, the character capsule included, is found at once).
//
// Settings (LoadSettings, also read from a scene file's "settings": {"physics": {...}}):
//   {"gravity": [0, -9.81, 0],
//    "layerNames": ["Default", "TransparentFX", ...],        // index = layer number, up to 32
//    "collisionMatrix": [[8, 10], ["Player", "Effects"]]}   // pairs of layers that do NOT collide
// Layers in the matrix are numbers 0..31 or names from "layerNames". A collision matrix replaces the
// previous one (every pair not listed collides). Anything malformed is reported and nothing of that
// document is applied.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/PhysicsQuery.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class CharacterCapsule;

namespace detail {
class PhysicsCore;
}

class PhysicsSystem : public System {
  public:
    // Longest ray or sweep a query makes, in world units (an "infinite" distance is cut to this).
    static constexpr float kMaxQueryDistance = 10000.0f;

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world's physics system, or null.
    static PhysicsSystem* Get(World& world);

    // Before other systems in each hook, so they see this step's poses and contacts.
    int Priority() const override { return -100; }
    void SimulatePhysics(float dt) override;
    void AfterPhysicsStep() override;
    void EndOfFrame() override;
    void SceneLoaded(Scene& scene) override;
    // Colliders and bodies take part while enabled and active.
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;
    void ComponentDestroyed(Component& component) override;

    // Settings.
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    const CollisionLayers& Layers() const;
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    void SetLayerName(int layer, std::string name);
    std::optional<int> LayerFromName(std::string_view name) const;
    // Mask of the named layers; unknown names are reported and left out.
    int LayerMask(std::initializer_list<std::string_view> names) const;
    bool LoadSettings(const nlohmann::json& settings);

    // Two colliders that should pass through each other (contacts, triggers, the capsule's moves;
    // queries are not affected). For a collider that is part of a dynamic body, the whole body
    // ignores the other one.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // Queries. Directions need not be unit length; a zero direction hits nothing. Rays starting
    // inside a convex collider do not hit it, sphere casts ignore what the sphere overlaps at the
    // start, and rays see only the front faces of meshes.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kMaxQueryDistance, int layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide,
                                      const QueryIgnore& ignore = {});
    // Every collider along the ray, nearest first, each once (its nearest hit).
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& out, int layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Collide, const QueryIgnore& ignore = {});
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kMaxQueryDistance, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide,
                                         const QueryIgnore& ignore = {});
    // Colliders overlapping the volume, in creation order.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                      const QueryIgnore& ignore = {});
    bool CheckSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide, const QueryIgnore& ignore = {});
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   std::vector<Collider*>& out, int layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Collide, const QueryIgnore& ignore = {});

    // Takes over transforms written since the last step now, instead of at the next step.
    void SyncTransforms();

    // Collider outlines as coloured segments: static grey, moved-static white, kinematic yellow,
    // dynamic blue (dark when asleep), triggers green, character capsules magenta.
    void DebugLines(std::vector<DebugLine>& out);

    // Counts, for overlays and tests.
    int ColliderCount() const;
    int BodyCount() const;
    int TriggerPairCount() const;
    int ContactPairCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterCapsule;
    detail::PhysicsCore& Core() { return *core_; }

    std::unique_ptr<detail::PhysicsCore> core_;
};

}  // namespace engine
