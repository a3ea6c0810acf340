/*
 * Issues index-and-generation ids for raw pointers and resolves them while they are current.
 * Acquire reuses a slot from the free list before growing the table. Release clears the slot and
 * moves its generation on, so ids issued earlier stop resolving.
 */
#include "engine/core/Handle.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never handed out
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

HandleTable::Id HandleTable::Acquire(void* target) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].target = target;
    return {index, slots[index].generation};
}

void HandleTable::Release(Id id) {
    if (id.generation == 0) return;
    auto& slots = Slots();
    // A second Release of the same id stops here, or its index would enter the free list twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].target = nullptr;
    if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
}

void* HandleTable::Resolve(Id id) {
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

size_t HandleTable::LiveCount() {
    // Slot 0 is not counted: 5 slots with 1 free leave 3 live.
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace engine
