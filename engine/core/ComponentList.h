#pragma once
// The components of one kind that a system keeps, in creation order, fed from its
// ComponentEnabled / ComponentDisabled / ComponentDestroyed hooks:
//
//   class SpinSystem : public System {
//     public:
//       explicit SpinSystem(World& world) { world.WatchComponents<Spinner>(*this); }
//       void ComponentEnabled(Component& c) override { spinners_.Add(c); }
//       void ComponentDisabled(Component& c) override { spinners_.Remove(c); }
//       void BeforeUpdate() override { spinners_.ForEach([](Spinner& s) { s.Spin(); }); }
//     private:
//       ComponentList<Spinner> spinners_;
//   };
//
// Add and Remove ignore components of other kinds, so one hook can feed several lists. The list
// may change while ForEach walks it: components removed meanwhile are skipped, ones added wait
// for the next walk.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <typename T>
class ComponentList {
  public:
    ComponentList() : kind_(&TypeRegistry::Ensure<T>()) {}

    // False (and nothing changes) when the component is not a T.
    bool Add(Component& component);
    bool Remove(Component& component);
    bool Contains(const Component& component) const;
    bool Empty() const { return Size() == 0; }
    size_t Size() const { return items_.size() - holes_ + pending_.size(); }

    // Calls fn(T&) on each listed component not yet destroyed, in creation order.
    template <typename Fn>
    void ForEach(Fn&& fn) const;
    // The earliest created listed component not yet destroyed, or null.
    T* First() const;

  private:
    bool IsKind(const Component& component) const { return component.Type().IsA(*kind_); }
    void Insert(T* item) const;
    void Settle() const;

    // Walking does not change what the list holds, only how it is stored meanwhile.
    const TypeInfo* kind_;
    mutable std::vector<T*> items_;    // sorted by creation order; null where one was removed mid-walk
    mutable std::vector<T*> pending_;  // added mid-walk
    mutable size_t holes_ = 0;
    mutable int walking_ = 0;
};

template <typename T>
bool ComponentList<T>::Add(Component& component) {
    if (!IsKind(component) || Contains(component)) return false;
    T* item = static_cast<T*>(&component);
    if (walking_ > 0)
        pending_.push_back(item);
    else
        Insert(item);
    return true;
}

template <typename T>
bool ComponentList<T>::Remove(Component& component) {
    if (!IsKind(component)) return false;
    T* item = static_cast<T*>(&component);
    if (std::erase(pending_, item) > 0) return true;
    auto at = std::find(items_.begin(), items_.end(), item);
    if (at == items_.end()) return false;
    if (walking_ > 0) {
        *at = nullptr;
        ++holes_;
    } else {
        items_.erase(at);
    }
    return true;
}

template <typename T>
bool ComponentList<T>::Contains(const Component& component) const {
    const Component* c = &component;
    return std::find(items_.begin(), items_.end(), c) != items_.end() ||
           std::find(pending_.begin(), pending_.end(), c) != pending_.end();
}

template <typename T>
template <typename Fn>
void ComponentList<T>::ForEach(Fn&& fn) const {
    ++walking_;
    // By index and count: a callback may add (to pending_) or remove (leaving a hole).
    for (size_t i = 0, n = items_.size(); i < n; ++i) {
        T* item = items_[i];
        if (item && !item->IsDestroyed()) fn(*item);
    }
    if (--walking_ == 0) Settle();
}

template <typename T>
T* ComponentList<T>::First() const {
    T* first = nullptr;
    for (T* item : items_) {
        if (item && !item->IsDestroyed()) {
            first = item;
            break;
        }
    }
    for (T* item : pending_) {
        if (!item->IsDestroyed() && (!first || item->CreationOrder() < first->CreationOrder())) first = item;
    }
    return first;
}

template <typename T>
void ComponentList<T>::Insert(T* item) const {
    auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const T* a, const T* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    items_.insert(at, item);
}

template <typename T>
void ComponentList<T>::Settle() const {
    if (holes_ > 0) std::erase(items_, nullptr);
    holes_ = 0;
    for (T* item : pending_) Insert(item);
    pending_.clear();
}

}  // namespace engine
