#pragma once
// Keeps every running routine of a world and resumes each at its wait. Slots are recycled with a
// generation, so queues hold plain (slot, generation) pairs and a stopped routine simply drops out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class World;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine, NameId name);
    void Stop(RoutineId id);
    void StopAllOf(Component& owner);
    void StopNamed(Component& owner, NameId name);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return slots_.size() - freeSlots_.size(); }

    // Called by the awaitables.
    void Wait(uint32_t slot, uint32_t generation, std::coroutine_handle<> current, const WaitAwaiter& wait);

    // Frame hooks.
    void ResumeFrameWaits();  // next frame, seconds, real seconds, conditions
    void ResumeEndOfFrameWaits();
    void ResumePhysicsStepWaits();

  private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> current;
        Component* owner = nullptr;
        NameId name = 0;
        uint32_t generation = 1;
        bool inUse = false;
        bool running = false;  // inside resume: stopping waits until it suspends
        bool stopRequested = false;
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        uint64_t frameQueued = 0;
        std::function<bool()> condition;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    static RoutineId MakeId(uint32_t slot, uint32_t generation) {
        return (static_cast<uint64_t>(generation) << 32) | slot;
    }
    Slot* Lookup(uint32_t slot, uint32_t generation);
    void Resume(uint32_t index);
    void Free(uint32_t index);
    void StopMatching(Component& owner, bool all, NameId name);
    void ProcessQueue(std::vector<Entry>& queue);
    std::vector<Entry>& QueueFor(WaitKind kind);

    World& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> frameQueue_;
    std::vector<Entry> endOfFrameQueue_;
    std::vector<Entry> physicsQueue_;
    std::vector<Entry> scratch_;
};

}  // namespace engine
