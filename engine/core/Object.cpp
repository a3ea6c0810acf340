/*
 * Maintains an object's place in the scene tree and the active state that follows from it. An
 * object is listed either in its parent's children or in its scene's roots, and reparenting
 * updates that list together with parent_. SetActive and SetParent recompute activeInHierarchy_
 * down the subtree before notifying the world, passing the value from before the change. New
 * components are owned here and announced to the world.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::IsPersistent() const {
    return scene_ && scene_->IsPersistentScene();
}

// Under an inactive parent only activeSelf_ changes, yet the world is still notified, with an old
// value equal to the current one.
void Object::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    world_->OnActiveChanged(*this, was);
}

void Object::RefreshActiveInHierarchy() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // An object without a scene, or in one that is unloaded or holds templates, is never active.
    bool sceneLive = scene_ && scene_->loaded_ && !scene_->templates_;
    activeInHierarchy_ = activeSelf_ && parentActive && sceneLive && !destroyed_;
    // Children come last because each reads the flag just computed for its parent.
    for (Object* child : children_) child->RefreshActiveInHierarchy();
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Object* child : children_) child->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // A destroyed object goes with the subtree it was in when Destroy was called.
    if (destroyed_ || parent == parent_ || parent == this) return;
    // A cycle would make the walks along parent_ and children_ endless.
    if (parent && parent->IsDescendantOf(*this)) {
        LogError("[Objects] cannot parent {} under its own descendant {}", name_, parent->name_);
        return;
    }
    // The world pose must be read before relinking, while the old parent still applies.
    glm::vec3 position = transform_.Position();
    glm::quat rotation = transform_.Rotation();
    glm::vec3 scale = transform_.LossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Children follow into the new parent's scene. With a null parent the object keeps its
        // scene and becomes a root there.
        if (parent_->scene_ != scene_) SetSceneRecursive(parent_->scene_);
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }

    if (worldPositionStays) {
        if (parent_) {
            glm::vec3 parentScale = parent_->transform_.LossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Under a
            // parent scale near zero the world value is kept, which avoids dividing by zero.
            auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
            transform_.localScale_ =
                glm::vec3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                          safeDiv(scale.z, parentScale.z));
        } else {
            transform_.localScale_ = scale;
        }
        transform_.SetPositionAndRotation(position, rotation);
    } else {
        // Local values stay as they were, so the object moves with its new parent.
        transform_.MarkDirty();
    }

    bool was = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (was != activeInHierarchy_) world_->OnActiveChanged(*this, was);
}

int Object::SiblingIndex() const {
    // With neither parent nor scene the search runs over the object's own children, where it is
    // not found, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    std::erase(*list, this);
    // The index refers to the list without this object. In A, B, C, moving A to 1 first leaves B,
    // C and then gives B, A, C; an index of 10 clamps to 2 and puts A last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Takes one name per pass: "a/b" finds child a, then looks for b below it. The first live child
// with a matching name is followed, with no return to a later sibling of the same name if the rest
// fails.
Object* Object::FindChild(std::string_view nameOrPath) const {
    const Object* current = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : current->children_) {
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    }
    // An empty path never leaves this object and yields null.
    return current == this ? nullptr : const_cast<Object*>(current);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        LogError("[Objects] cannot add {} to {}: the type is abstract", type.name, name_);
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    // Owner and type are set before the world is told, so it receives a component that already
    // knows both.
    raw->object_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(*raw);
    return raw;
}

}  // namespace engine
