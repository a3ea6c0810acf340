#pragma once
// How each kind of field value is read from content, written back, and copied when an object is
// cloned. Modules add their own value types (assets, say) by specialising FieldTraits with
//   static constexpr FieldKind kKind;
//   static void Read(const Json& value, T& out, FieldReader& reader);
//   static void Write(const T& value, Json& out);   (or the older `static Json Write(const T&)`)
//   static void Copy(const T& source, T& destination, const CloneMap& map);
//
// Only the forward declaration of the JSON type is needed here, and by every component that
// describes its fields: the JSON work happens in FieldTraits.cpp, so a Describe function need
// not parse the whole JSON library. Include <nlohmann/json.hpp> where a file uses JSON itself.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"

namespace engine {

class Object;
class Component;
class World;

using Json = nlohmann::json;

// What a field reader may ask of the loader: errors with the loader's context (file, object,
// field), and references that can only be resolved once every object of the file exists.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual World& GetWorld() = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void ResolveObject(const Json& value, std::function<void(Object*)> assign) = 0;
    // `fits` tells whether a component is of the wanted type; an id naming an object takes the
    // first component on it that fits.
    virtual void ResolveComponent(const Json& value, std::function<bool(Component*)> fits,
                                  std::function<void(Component*)> assign) = 0;
};

// Maps originals to their copies while a hierarchy is cloned; anything outside the copied
// hierarchy maps to itself.
class CloneMap {
  public:
    virtual ~CloneMap() = default;
    virtual Object* Map(Object* original) const = 0;
    virtual Component* Map(Component* original) const = 0;
};

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Other };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::function<void*(void*)> address;  // owner -> field
    void (*read)(void* field, const Json& value, FieldReader& reader) = nullptr;
    void (*write)(const void* field, Json& out) = nullptr;
    void (*copy)(const void* source, void* destination, const CloneMap& map) = nullptr;
};

// A field's value as content JSON; `field` is its address (FieldInfo::address of the owner).
Json WriteFieldValue(const FieldInfo& info, const void* field);

template <typename T, typename Enable = void>
struct FieldTraits;

template <typename S>
class StructFields;

// The JSON operations the templates below need, kept out of line.
namespace detail {
void ReadError(FieldReader& reader, const char* expected, const Json& value);
bool IsNull(const Json& v);
bool IsArray(const Json& v);
size_t ArraySize(const Json& v);
const Json& ArrayAt(const Json& v, size_t index);
bool AsText(const Json& v, std::string& out);
bool AsInt(const Json& v, int& out);
void SetNull(Json& out);
void SetText(Json& out, const char* text);
void SetInt(Json& out, int value);
void SetEmptyArray(Json& out);
// A new null element at the end of an array, to write into.
Json& Append(Json& array);

// Writes through whichever Write the value's traits have.
template <typename F>
void WriteValue(const F& value, Json& out) {
    if constexpr (requires { FieldTraits<F>::Write(value, out); }) {
        FieldTraits<F>::Write(value, out);
    } else {
        // Traits written before the out-parameter form; their header brings the JSON library.
        out = FieldTraits<F>::Write(value);
    }
}
}  // namespace detail

template <typename F>
FieldInfo MakeFieldInfo(std::string name, std::function<void*(void*)> address) {
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldTraits<F>::kKind;
    info.address = std::move(address);
    info.read = [](void* field, const Json& value, FieldReader& reader) {
        FieldTraits<F>::Read(value, *static_cast<F*>(field), reader);
    };
    info.write = [](const void* field, Json& out) { detail::WriteValue(*static_cast<const F*>(field), out); };
    info.copy = [](const void* source, void* destination, const CloneMap& map) {
        FieldTraits<F>::Copy(*static_cast<const F*>(source), *static_cast<F*>(destination), map);
    };
    return info;
}

template <typename T, FieldKind K>
struct PlainFieldTraits {
    static constexpr FieldKind kKind = K;
    static void Copy(const T& source, T& destination, const CloneMap&) { destination = source; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> {
    static void Read(const Json& v, bool& out, FieldReader& r);
    static void Write(const bool& v, Json& out);
};

template <>
struct FieldTraits<int32_t> : PlainFieldTraits<int32_t, FieldKind::Int> {
    static void Read(const Json& v, int32_t& out, FieldReader& r);
    static void Write(const int32_t& v, Json& out);
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> {
    static void Read(const Json& v, float& out, FieldReader& r);
    static void Write(const float& v, Json& out);
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::String> {
    static void Read(const Json& v, std::string& out, FieldReader& r);
    static void Write(const std::string& v, Json& out);
};

template <>
struct FieldTraits<glm::vec2> : PlainFieldTraits<glm::vec2, FieldKind::Vec2> {
    static void Read(const Json& v, glm::vec2& out, FieldReader& r);
    static void Write(const glm::vec2& v, Json& out);
};

template <>
struct FieldTraits<glm::vec3> : PlainFieldTraits<glm::vec3, FieldKind::Vec3> {
    static void Read(const Json& v, glm::vec3& out, FieldReader& r);
    static void Write(const glm::vec3& v, Json& out);
};

// Vectors of four are colours too: [r, g, b, a], [r, g, b] (opaque) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<glm::vec4> : PlainFieldTraits<glm::vec4, FieldKind::Vec4> {
    static void Read(const Json& v, glm::vec4& out, FieldReader& r);
    static void Write(const glm::vec4& v, Json& out);
};

// Rotations: Euler degrees [x, y, z] or a quaternion {"x":, "y":, "z":, "w":}.
template <>
struct FieldTraits<glm::quat> : PlainFieldTraits<glm::quat, FieldKind::Quat> {
    static void Read(const Json& v, glm::quat& out, FieldReader& r);
    static void Write(const glm::quat& v, Json& out);
};

// Curves: {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": "clamp", "postWrap": "loop"}.
template <>
struct FieldTraits<Curve> : PlainFieldTraits<Curve, FieldKind::Other> {
    static void Read(const Json& v, Curve& out, FieldReader& r);
    static void Write(const Curve& v, Json& out);
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainFieldTraits<E, FieldKind::Int> {
    static void Read(const Json& v, E& out, FieldReader& r) {
        std::string text;
        int number = 0;
        if (detail::AsText(v, text)) {
            for (const auto& [name, value] : EnumNames<E>::values) {
                if (text == name) {
                    out = value;
                    return;
                }
            }
            std::string known;
            for (const auto& entry : EnumNames<E>::values)
                known += std::string(known.empty() ? "" : ", ") + entry.first;
            r.Error("unknown value \"" + text + "\" (known: " + known + ")");
        } else if (detail::AsInt(v, number)) {
            out = static_cast<E>(number);
        } else {
            detail::ReadError(r, "an enum name", v);
        }
    }
    static void Write(const E& v, Json& out) {
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (value == v) return detail::SetText(out, name);
        }
        detail::SetInt(out, static_cast<int>(v));
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, std::vector<T>& out, FieldReader& r) {
        if (!detail::IsArray(v)) {
            detail::ReadError(r, "an array", v);
            return;
        }
        out.clear();
        out.resize(detail::ArraySize(v));
        for (size_t i = 0; i < out.size(); ++i) FieldTraits<T>::Read(detail::ArrayAt(v, i), out[i], r);
    }
    static void Write(const std::vector<T>& v, Json& out) {
        detail::SetEmptyArray(out);
        for (const auto& element : v) detail::WriteValue(element, detail::Append(out));
    }
    // The older form, for traits that build on it; needs the JSON library where it is used.
    template <typename J = Json>
    static J Write(const std::vector<T>& v) {
        J out;
        Write(v, out);
        return out;
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& destination, const CloneMap& map) {
        destination.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) FieldTraits<T>::Copy(source[i], destination[i], map);
    }
};

// Arrays of flags: std::vector<bool> packs its bits, so its elements go through a plain bool.
template <>
struct FieldTraits<std::vector<bool>> : PlainFieldTraits<std::vector<bool>, FieldKind::Other> {
    static void Read(const Json& v, std::vector<bool>& out, FieldReader& r);
    static void Write(const std::vector<bool>& v, Json& out);
};

// A reference to an object: {"ref": id} with the id of an object in the same file, optionally
// with "path" to an object below it (inside a prefab instance), or null.
template <>
struct FieldTraits<Ref<Object>> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, Ref<Object>& out, FieldReader& r);
    static void Write(const Ref<Object>&, Json& out) { detail::SetNull(out); }
    static void Copy(const Ref<Object>& source, Ref<Object>& destination, const CloneMap& map);
};

// A reference to a component: the same form, naming the component's id or an object that has one.
template <typename C>
struct FieldTraits<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, Ref<C>& out, FieldReader& r) {
        out.Reset();
        if (detail::IsNull(v)) return;
        r.ResolveComponent(
            v, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; },
            [&out](Component* c) { out = dynamic_cast<C*>(c); });
    }
    static void Write(const Ref<C>&, Json& out) { detail::SetNull(out); }
    static void Copy(const Ref<C>& source, Ref<C>& destination, const CloneMap& map) {
        C* original = source.Get();
        destination = original ? dynamic_cast<C*>(map.Map(static_cast<Component*>(original))) : nullptr;
    }
};

// Plain structs inside components: give the struct `static void DescribeFields(StructFields<S>& f)`.
template <typename S>
class StructFields {
  public:
    template <typename F>
    StructFields& Field(std::string name, F S::*member) {
        fields.push_back(MakeFieldInfo<F>(
            std::move(name), [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }));
        return *this;
    }
    std::vector<FieldInfo> fields;
};

template <typename S>
concept DescribedStruct = requires(StructFields<S>& f) {
    S::DescribeFields(f);
};

namespace detail {
void ReadStruct(const std::vector<FieldInfo>& fields, void* owner, const Json& v, FieldReader& r);
void WriteStruct(const std::vector<FieldInfo>& fields, const void* owner, Json& out);
}  // namespace detail

template <DescribedStruct S>
struct FieldTraits<S> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static const std::vector<FieldInfo>& Fields() {
        static const std::vector<FieldInfo> fields = [] {
            StructFields<S> f;
            S::DescribeFields(f);
            return std::move(f.fields);
        }();
        return fields;
    }
    static void Read(const Json& v, S& out, FieldReader& r) { detail::ReadStruct(Fields(), &out, v, r); }
    static void Write(const S& v, Json& out) { detail::WriteStruct(Fields(), &v, out); }
    static void Copy(const S& source, S& destination, const CloneMap& map) {
        for (const auto& field : Fields()) {
            field.copy(field.address(const_cast<S*>(&source)), field.address(&destination), map);
        }
    }
};

}  // namespace engine
