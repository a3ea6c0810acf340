#pragma once
// Generation-checked handles. Every object and component owns a slot in one table; a Ref keeps
// the slot index and the generation it saw, so a destroyed target reads as empty instead of
// dangling (a recycled slot has a newer generation).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

class HandleTable {
  public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live slot
        bool operator==(const Id&) const = default;
    };

    static Id Acquire(void* target);
    static void Release(Id id);
    static void* Resolve(Id id);
    static size_t LiveCount();

  private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Implemented by Object and Component: anything a Ref may name.
class Handled {
  public:
    Handled() : handleId_(HandleTable::Acquire(this)) {}
    virtual ~Handled() { HandleTable::Release(handleId_); }
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    HandleTable::Id HandleId() const { return handleId_; }
    // Ends the handle early: Refs read empty from now on, though the memory lives until the end of the frame.
    void RevokeHandle() {
        HandleTable::Release(handleId_);
        handleId_ = {};
    }

  private:
    HandleTable::Id handleId_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, components hand out `this`
        if (target) id_ = static_cast<const Handled*>(target)->HandleId();
    }
    template <typename U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.RawId()) {}

    T* Get() const {
        if (id_.generation == 0) return nullptr;
        return static_cast<T*>(static_cast<Handled*>(HandleTable::Resolve(id_)));
    }
    T* operator->() const {
        T* target = Get();
        ENGINE_ASSERT(target, "dereferenced an empty Ref: test it (or Get()) first");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target, "dereferenced an empty Ref: test it (or Get()) first");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { id_ = {}; }

    HandleTable::Id RawId() const { return id_; }
    static Ref FromRawId(HandleTable::Id id) {
        Ref r;
        r.id_ = id;
        return r;
    }

  private:
    HandleTable::Id id_{};
};

}  // namespace engine
