#pragma once
// One registry of component types. Each type registers once: its name in content files, its base,
// its fields (read from and written to content, copied when an object is cloned, reachable by name
// for animation) and the messages it answers. Scene loading, messages, delayed calls and tools all
// read this one table.
//
// A component declares itself with ENGINE_COMPONENT and describes itself in one static function:
//
//   class Door : public engine::Component {
//       ENGINE_COMPONENT(Door, engine::Component)
//   public:
//       float openSpeed = 2;  ///< units per second
//       void Open();
//       static void Describe(engine::TypeBuilder<Door>& t) {
//           t.Field("openSpeed", &Door::openSpeed);
//           t.Message("Open", &Door::Open);
//       }
//   };
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentMacro.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Message.h"
#include "engine/core/Name.h"
#include "engine/core/Routine.h"

namespace engine {

struct MessageInfo {
    NameId name = 0;
    ArgKind arg = ArgKind::None;
    // Calls the operation; a routine is started on the component. False when the argument does not fit.
    std::function<bool(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                       // inherited ones first
    std::vector<MessageInfo> messages;                   // a derived type's entry replaces its base's
    int executionOrder = 0;                              // lower runs first within each phase
    bool hasFirstFrame = false;
    bool hasUpdate = false;
    bool hasPhysicsStep = false;
    bool hasLateUpdate = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MessageInfo* FindMessage(NameId message) const;
    bool IsA(const TypeInfo& other) const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
  public:
    static TypeRegistry& Get();

    // Registers T (and its base first) if not yet registered.
    template <typename T>
    static const TypeInfo& Ensure();
    template <typename T>
    static const TypeInfo* Of() {
        return Slot<T>();
    }

    const TypeInfo* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

  private:
    template <typename T>
    static const TypeInfo*& Slot() {
        static const TypeInfo* slot = nullptr;
        return slot;
    }
    TypeInfo& Add(std::string name, const TypeInfo* base, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
};

namespace detail {

template <typename T>
concept HasDescribe = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

bool CallRoutineHandler(Component& component, Routine routine, NameId name);

template <typename Param>
constexpr ArgKind ArgKindOf() {
    using P = std::remove_cvref_t<Param>;
    if constexpr (std::is_same_v<P, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, int32_t>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string_view> || std::is_same_v<P, std::string>)
        return ArgKind::Text;
    else if constexpr (std::is_same_v<P, Object*> || std::is_same_v<P, Ref<Object>>)
        return ArgKind::Object;
    else if constexpr (std::is_same_v<P, ContactInfo>)
        return ArgKind::Contact;
    else
        static_assert(sizeof(P) == 0, "unsupported message argument type");
}

template <typename Param>
decltype(auto) ArgAs(const MessageArg& arg) {
    using P = std::remove_cvref_t<Param>;
    if constexpr (std::is_same_v<P, bool>)
        return arg.AsBool();
    else if constexpr (std::is_same_v<P, int32_t>)
        return arg.AsInt();
    else if constexpr (std::is_same_v<P, float>)
        return arg.AsFloat();
    else if constexpr (std::is_same_v<P, std::string_view>)
        return arg.AsText();
    else if constexpr (std::is_same_v<P, std::string>)
        return std::string(arg.AsText());
    else if constexpr (std::is_same_v<P, Object*>)
        return arg.AsObject();
    else if constexpr (std::is_same_v<P, Ref<Object>>)
        return Ref<Object>(arg.AsObject());
    else if constexpr (std::is_same_v<P, ContactInfo>)
        return arg.AsContact();
}

}  // namespace detail

template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename F, typename Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back(MakeFieldInfo<F>(std::move(name), [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
        }));
        return *this;
    }

    // An operation callable by name: by messages, delayed calls and animation events.
    template <typename R, typename Owner>
    TypeBuilder& Message(std::string_view name, R (Owner::*method)()) {
        NameId id = InternName(name);
        AddMessage({id, ArgKind::None, [method, id](Component& c, const MessageArg&) {
                        return Invoke<R>(c, id, [&](T& self) { return (self.*method)(); });
                    }});
        return *this;
    }
    template <typename R, typename Owner, typename Param>
    TypeBuilder& Message(std::string_view name, R (Owner::*method)(Param)) {
        NameId id = InternName(name);
        constexpr ArgKind kind = detail::ArgKindOf<Param>();
        AddMessage({id, kind, [method, id](Component& c, const MessageArg& arg) {
                        if (arg.Kind() != kind) return false;
                        return Invoke<R>(c, id,
                                         [&](T& self) { return (self.*method)(detail::ArgAs<Param>(arg)); });
                    }});
        return *this;
    }

    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

  private:
    template <typename R, typename Call>
    static bool Invoke(Component& c, NameId id, Call&& call) {
        T& self = static_cast<T&>(c);
        if constexpr (std::is_same_v<R, Routine>) {
            return detail::CallRoutineHandler(c, call(self), id);
        } else {
            call(self);
            return true;
        }
    }

    void AddMessage(MessageInfo message) {
        for (auto& existing : info_.messages) {
            if (existing.name == message.name) {
                existing = std::move(message);
                return;
            }
        }
        info_.messages.push_back(std::move(message));
    }

    TypeInfo& info_;
};

template <typename T>
const TypeInfo& TypeRegistry::Ensure() {
    if (const TypeInfo* existing = Slot<T>()) return *existing;
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_same_v<T, Component>) {
        using B = typename T::BaseComponent;
        if constexpr (!std::is_same_v<B, Component>) base = &Ensure<B>();
    }
    TypeInfo& info = Get().Add(T::kTypeName, base, typeid(T));
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info.hasFirstFrame = !std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>;
    info.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    info.hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    // A Describe inherited from the base takes the base's builder, so this finds only T's own one;
    // the base's fields and messages were copied when the entry was added.
    if constexpr (detail::HasDescribe<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    Slot<T>() = &info;
    return info;
}

template <typename T>
T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(TypeRegistry::Ensure<T>()));
}

}  // namespace engine
