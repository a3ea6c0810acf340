/*
 * Passes a component's requests on to its object and that object's world. Routines go to the
 * world's scheduler, while delayed calls are entries in one list shared by the world's components,
 * matched by target and interned method name. Methods that reach the world go through object_, so
 * they need the component to be attached first; SetEnabled alone checks for that.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the world hears only of real changes.
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // A constructor may switch its component off before it is attached to an object.
    if (object_) object_->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine, std::string_view name) {
    // An unnamed routine gets name id 0 and can be stopped by its RoutineId, since stopping by an
    // empty name does nothing.
    return GetWorld().Routines().Start(*this, std::move(routine), name.empty() ? 0 : InternName(name));
}

void Component::StopRoutine(std::string_view name) {
    if (name.empty()) return;
    GetWorld().Routines().StopNamed(*this, InternName(name));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return GetWorld().Routines().IsRunning(id);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    // A single call shares the repeating path, with -1 stored as its interval.
    InvokeRepeating(method, delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (destroyed_) return;
    NameId id = InternName(method);
    const MessageInfo* info = type_->FindMessage(id);
    // The method is checked when the call is queued, so a bad name is logged here and nothing is
    // added.
    if (!info || info->arg != ArgKind::None) {
        LogError("[Invoke] {} has no operation {} without an argument to call later", type_->name, method);
        return;
    }
    World& world = GetWorld();
    const Time& time = world.GetTime();
    // The due time is absolute: at game time 10 with a delay of 2 the entry holds 12.
    world.delayedCalls_.push_back(
        {Ref<Component>(this), id, time.GameTime() + delaySeconds, repeatSeconds, time.FrameCount()});
}

// Cancelled calls are emptied in place rather than erased, since the world may be running the list.
void Component::CancelInvoke() {
    for (auto& c : GetWorld().delayedCalls_) {
        if (c.target.Get() == this) c.target.Reset();
    }
}

void Component::CancelInvoke(std::string_view method) {
    NameId id = InternName(method);
    for (auto& c : GetWorld().delayedCalls_) {
        if (c.target.Get() == this && c.method == id) c.target.Reset();
    }
}

bool Component::IsInvoking() const {
    for (const auto& c : GetWorld().delayedCalls_) {
        if (c.target.Get() == this) return true;
    }
    return false;
}

bool Component::IsInvoking(std::string_view method) const {
    NameId id = InternName(method);
    for (const auto& c : GetWorld().delayedCalls_) {
        if (c.target.Get() == this && c.method == id) return true;
    }
    return false;
}

}  // namespace engine
