#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and an
// ordered list of components. Objects are owned by their world; keep a Ref<Object> to hold one
// across frames. Destroy is deferred to the end of the frame, but a destroyed object gets no
// further calls at once (IsDestroyed() tells) and Refs to it read empty from the end of that frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;
struct TypeInfo;

class Object : public Handled {
  public:
    Object(World& world, std::string name);
    ~Object() override;

    World& GetWorld() const { return *world_; }
    Scene* GetScene() const { return scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const;
    // Changes the parent; with worldPositionStays the object keeps its place in the world.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Object& ancestor) const;
    // A direct child by name (active or not), or a path of names "a/b/c" below this object.
    Object* FindChild(std::string_view nameOrPath) const;
    // The path of names from the root, "RequiredLevelObjects/CommonEffects".
    std::string Path() const;

    // Components.
    template <typename T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Searches this object and its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    // Named messages to this object (see Message.h).
    bool SendMessage(std::string_view name, const MessageArg& arg = {},
                     Receiver receiver = Receiver::Optional) {
        return engine::SendMessage(this, name, arg, receiver);
    }
    bool SendMessageUpwards(std::string_view name, const MessageArg& arg = {},
                            Receiver receiver = Receiver::Optional) {
        return engine::SendMessageUpwards(this, name, arg, receiver);
    }
    bool BroadcastMessage(std::string_view name, const MessageArg& arg = {},
                          Receiver receiver = Receiver::Optional) {
        return engine::BroadcastMessage(this, name, arg, receiver);
    }

  private:
    friend class World;
    friend class Component;
    friend class Scene;

    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    size_t worldIndex_ = 0;  // place in the world's object list
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <typename T>
void Object::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Object* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    GetComponents<T>(out);
    for (Object* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
