#pragma once
// Binds clip curves (a path and a property name) to the things they drive on one animated object,
// and writes blended values back. Shared by Animator and LegacyAnimation.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"

namespace engine {

class Object;
class Component;

namespace detail {

class PropertyBindings {
  public:
    // Forgets every binding; later binds resolve below `root`.
    void Reset(Object* root);
    // The index of the binding for (path, property), made on first use; -1 (logged once) when the
    // object, component or field is not there.
    int Bind(std::string_view path, std::string_view property);
    int Count() const { return static_cast<int>(bindings_.size()); }

    // The value captured when the binding was made: what a crossfade blends toward when only one
    // side animates the property.
    float Rest(int index) const { return bindings_[static_cast<size_t>(index)].rest; }
    bool HasRest(int index) const { return bindings_[static_cast<size_t>(index)].hasRest; }
    // True for the animated object's own localPosition channels (root motion takes those over).
    bool IsRootPosition(int index) const { return bindings_[static_cast<size_t>(index)].rootPosition; }

    // Values are staged, then written in one go so a transform is composed once per object.
    void Stage(int index, float value);
    void Apply();

  private:
    enum class Kind { Position, Euler, Scale, Active, Enabled, Field, Custom };
    struct Binding {
        Kind kind = Kind::Field;
        int axis = 0;  // transform channel or vector component
        Ref<Object> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        const AnimatedSetter* setter = nullptr;
        const AnimatedGetter* getter = nullptr;
        int transformSlot = -1;
        float rest = 0.0f;
        bool hasRest = false;
        bool rootPosition = false;
        bool staged = false;
        float value = 0.0f;
    };
    struct TransformSlot {
        Ref<Object> object;
        int channel[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // position, euler, scale
        bool staged = false;
    };

    bool Resolve(std::string_view path, std::string_view property, Binding& out, std::string& why);
    float Read(const Binding& b) const;
    void Write(Binding& b, float value);

    Ref<Object> root_;
    std::vector<Binding> bindings_;
    std::vector<TransformSlot> transforms_;
    std::vector<int> stagedOthers_;
    std::unordered_map<std::string, int> index_;  // "path|property" -> binding, -1 for failures
};

}  // namespace detail
}  // namespace engine
