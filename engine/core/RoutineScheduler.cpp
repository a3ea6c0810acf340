/*
 * Runs routines from slots that are reused under a new generation. Start fills a slot and runs the
 * first step; a wait inside it calls back into Wait, which files a (slot, generation) pair in one
 * of three queues, and the matching hook later resumes it through ProcessQueue. Resume frees the
 * slot once the routine is done or asked to stop. Code run by a resume, a condition or a frame's
 * destructor can re-enter and grow `slots_`, so a Slot pointer must be looked up again afterwards.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_) {
        // A routine awaited as a temporary or local lives in the awaiting frame, so destroying the
        // root takes it along.
        if (slot.inUse && slot.root) slot.root.destroy();
    }
}

RoutineScheduler::Slot* RoutineScheduler::Lookup(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    return (s.inUse && s.generation == generation) ? &s : nullptr;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, NameId name) {
    if (!routine.Valid()) return 0;
    // A routine of an inactive or destroyed object would never be stopped by deactivation.
    if (owner.IsDestroyed() || !owner.GetObject().ActiveInHierarchy()) return 0;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.root = routine.Release();
    s.current = s.root;
    s.owner = &owner;
    s.name = name;
    s.inUse = true;
    s.running = false;
    s.stopRequested = false;
    s.wait = WaitKind::None;
    auto& promise = s.root.promise();
    promise.scheduler = this;
    promise.slot = index;
    promise.generation = s.generation;
    RoutineId id = MakeId(index, s.generation);
    // Registered with the owner before the first step, so code in that step can already stop the
    // routine.
    owner.routines_.push_back(id);
    Resume(index);
    // Gives 0 as well when the routine ended or was stopped during its first step.
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Resume(uint32_t index) {
    slots_[index].running = true;
    // Cleared first: if it is still None after the resume, no wait was filed and no queue would
    // wake the routine, so its slot is freed.
    slots_[index].wait = WaitKind::None;
    std::coroutine_handle<> current = slots_[index].current;
    current.resume();  // may start more routines, so `slots_` may move
    Slot& s = slots_[index];
    s.running = false;
    if (s.stopRequested || s.root.done() || s.wait == WaitKind::None) Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inUse) return;
    RoutineId id = MakeId(index, s.generation);
    // The owner is dereferenced here, so it must still be alive when its routine is freed.
    if (s.owner) std::erase(s.owner->routines_, id);
    Routine::Handle root = s.root;
    s.root = {};
    s.current = {};
    s.owner = nullptr;
    s.condition = nullptr;
    s.inUse = false;
    s.wait = WaitKind::None;
    // Makes ids and queue entries of the old routine miss in Lookup. Skipping 0 on wrap-around
    // keeps ids non-zero, as 0 means no routine: slot 3 with generation 2 is id 8589934595.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(index);
    if (root) root.destroy();  // last: destroying the frame may run destructors that start routines
}

void RoutineScheduler::Stop(RoutineId id) {
    auto index = static_cast<uint32_t>(id & 0xffffffffu);
    auto generation = static_cast<uint32_t>(id >> 32);
    Slot* s = Lookup(index, generation);
    if (!s) return;
    if (s->running) {
        // A frame can't be destroyed while it executes; Resume frees it once control comes back.
        s->stopRequested = true;
    } else {
        Free(index);
    }
}

void RoutineScheduler::StopAllOf(Component& owner) {
    StopMatching(owner, true, 0);
}

void RoutineScheduler::StopNamed(Component& owner, NameId name) {
    StopMatching(owner, false, name);
}

void RoutineScheduler::StopMatching(Component& owner, bool all, NameId name) {
    // From the back, without a copy (deactivation is frequent in play): Free erases exactly the
    // entry it stops, and anything appended meanwhile lies beyond `i`.
    auto& ids = owner.routines_;
    for (size_t i = ids.size(); i-- > 0;) {
        // Destroying a frame can stop further routines of this owner, leaving the list shorter
        // than `i`.
        if (i >= ids.size()) continue;
        RoutineId id = ids[i];
        Slot* s = Lookup(static_cast<uint32_t>(id & 0xffffffffu), static_cast<uint32_t>(id >> 32));
        if (s && (all || s->name == name)) Stop(id);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    auto index = static_cast<uint32_t>(id & 0xffffffffu);
    auto generation = static_cast<uint32_t>(id >> 32);
    if (index >= slots_.size()) return false;
    const Slot& s = slots_[index];
    // A routine flagged to stop counts as ended, although its frame has yet to suspend.
    return s.inUse && s.generation == generation && !s.stopRequested;
}

std::vector<RoutineScheduler::Entry>& RoutineScheduler::QueueFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::EndOfFrame:
            return endOfFrameQueue_;
        case WaitKind::PhysicsStep:
            return physicsQueue_;
        default:
            return frameQueue_;
    }
}

void RoutineScheduler::Wait(uint32_t slot, uint32_t generation, std::coroutine_handle<> current,
                            const WaitAwaiter& wait) {
    Slot* s = Lookup(slot, generation);
    if (!s) return;
    const Time& time = world_.GetTime();
    // With nesting this is the innermost frame, the one that has to be resumed, while `root` stays
    // the one to destroy.
    s->current = current;
    s->wait = wait.kind;
    s->frameQueued = time.FrameCount();
    // At game time 10.0 a wait of 0.5 is due from 10.5 on, and then in a frame after frameQueued.
    if (wait.kind == WaitKind::Seconds) s->resumeAt = time.GameTime() + wait.amount;
    if (wait.kind == WaitKind::RealSeconds) s->resumeAt = time.RealTime() + wait.amount;
    if (wait.kind == WaitKind::Condition) s->condition = wait.condition;
    QueueFor(wait.kind).push_back({slot, generation});
}

void RoutineScheduler::ProcessQueue(std::vector<Entry>& queue) {
    scratch_.clear();
    scratch_.swap(queue);  // routines resumed below queue their next wait into `queue`
    // Iterated as a local, so resumed code that re-enters this method can't disturb the list.
    std::vector<Entry> work;
    work.swap(scratch_);
    const Time& time = world_.GetTime();
    for (const Entry& e : work) {
        Slot* s = Lookup(e.slot, e.generation);
        if (!s || s->stopRequested) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                due = time.FrameCount() > s->frameQueued;
                break;
            case WaitKind::Seconds:
                due = time.FrameCount() > s->frameQueued && time.GameTime() >= s->resumeAt;
                break;
            case WaitKind::RealSeconds:
                due = time.FrameCount() > s->frameQueued && time.RealTime() >= s->resumeAt;
                break;
            case WaitKind::Condition: {
                // Called from a local: the condition may start routines and so move `slots_`.
                std::function<bool()> condition = std::move(s->condition);
                due = !condition || condition();
                // Not true yet, so the condition goes back for the next check, unless the routine
                // was stopped during the call.
                if (Slot* again = Lookup(e.slot, e.generation); again && !due)
                    again->condition = std::move(condition);
                break;
            }
            // No clock or frame test: a wait filed before this pass is due even in the frame it
            // began.
            case WaitKind::EndOfFrame:
            case WaitKind::PhysicsStep:
                due = true;
                break;
            case WaitKind::None:
                break;
        }
        // The condition itself may have stopped the routine.
        s = Lookup(e.slot, e.generation);
        if (!s || s->stopRequested) continue;
        if (due) {
            s->condition = nullptr;
            Resume(e.slot);
        } else {
            // Lands behind waits already filed by routines resumed earlier in this pass.
            queue.push_back(e);
        }
    }
    work.clear();
    scratch_.swap(work);  // keep the capacity for the next frame
}

void RoutineScheduler::ResumeFrameWaits() {
    ProcessQueue(frameQueue_);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    ProcessQueue(endOfFrameQueue_);
}
void RoutineScheduler::ResumePhysicsStepWaits() {
    ProcessQueue(physicsQueue_);
}

}  // namespace engine
