#pragma once
// The base of every behaviour on a scene object.
//
// Lifecycle (the one rule the whole game relies on):
// - OnCreate runs once, the first time the component's object is active in the hierarchy: at load
//   for objects that load active, at their first activation for objects that load inactive, inside
//   AddComponent or Instantiate for active ones. It runs whether or not the component is enabled.
// - OnEnable / OnDisable run when the component becomes enabled-and-active or stops being so.
// - OnFirstFrame runs once, before the component's first physics step or frame update, the first
//   time it is enabled and active. Components enabled during a phase wait for the next phase.
// - OnPhysicsStep runs every fixed step, OnUpdate every frame, OnLateUpdate after the animators.
// - OnDestroy runs when the object is destroyed at the end of the frame, if OnCreate had run.
// Within a phase, lower execution orders run first, then components in creation order.
#include <string_view>
#include <vector>

#include "engine/core/ComponentMacro.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Name.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class World;
struct TypeInfo;
class Collider;
struct Collision;
struct CapsuleHit;

using RoutineId = uint64_t;  // 0 names no routine

class Component : public Handled {
  public:
    using BaseComponent = Component;
    static constexpr const char* kTypeName = "Component";

    Component() = default;
    ~Component() override = default;

    Object& GetObject() const {
        ENGINE_ASSERT(object_, "a component has no object until AddComponent: not from its constructor");
        return *object_;
    }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const TypeInfo& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True once destruction was asked for; such a component gets no further calls.
    bool IsDestroyed() const { return destroyed_; }
    // Rises with every component added to the world: earlier-made components compare lower.
    uint64_t CreationOrder() const { return sequence_; }

    template <typename T>
    T* GetComponent() const;

    // Routines.
    RoutineId StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Delayed calls of a registered no-argument operation, on game time. They keep running while
    // the object is inactive or the component disabled, and end with the component's destruction.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Lifecycle callbacks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}

    // Physics callbacks, called only on enabled components of active objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnCapsuleHit(const CapsuleHit& /*hit*/) {}

  private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool started_ = false;  // OnFirstFrame has run
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    int phaseIndex_[3] = {-1, -1, -1};  // place in the world's physics, update and late-update lists
    std::vector<RoutineId> routines_;
};

}  // namespace engine

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
