/*
 * Converts field values between content JSON and C++ types. Each Read checks the JSON's shape
 * first and reports a mismatch through the FieldReader instead of throwing, so one bad value does
 * not stop the loading of its neighbours. The detail functions do the JSON work for the templates
 * in the header, and structs recurse through the read and write pointers of their FieldInfo lists.
 * References to objects are handed to the reader to resolve, and cloning sends them through the
 * CloneMap.
 */
#include "engine/core/FieldTraits.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/math/QuatUtil.h"

namespace engine {

Json WriteFieldValue(const FieldInfo& info, const void* field) {
    Json out;
    info.write(field, out);
    return out;
}

namespace detail {

void ReadError(FieldReader& reader, const char* expected, const Json& value) {
    std::string shown = value.dump();
    // A dump of 100 characters is cut to 57 plus the three dots, 60 in all.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    reader.Error(std::string("expected ") + expected + ", found " + shown);
}

bool IsNull(const Json& v) {
    return v.is_null();
}
bool IsArray(const Json& v) {
    return v.is_array();
}
size_t ArraySize(const Json& v) {
    return v.size();
}
const Json& ArrayAt(const Json& v, size_t index) {
    return v[index];
}
// On a mismatch out is left alone and nothing is reported, so the enum reader can try text first,
// then AsInt, and only then raise an error.
bool AsText(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool AsInt(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<int>();
    return true;
}
void SetNull(Json& out) {
    out = nullptr;
}
void SetText(Json& out, const char* text) {
    out = text;
}
void SetInt(Json& out, int value) {
    out = value;
}
void SetEmptyArray(Json& out) {
    out = Json::array();
}
Json& Append(Json& array) {
    if (!array.is_array()) array = Json::array();
    // The returned reference lasts only until the array grows again, because growth may move the
    // elements. Write into it before the next Append.
    array.push_back(nullptr);
    return array.back();
}

// All elements are checked before the first is stored, so a failed read leaves out as it was. The
// count must match exactly, which lets callers try several array lengths in turn.
bool ReadFloats(const Json& v, float* out, int count) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
    }
    for (int i = 0; i < count; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
    return true;
}

// Walks the entries of the JSON, not the list of fields, so a field that the content leaves out
// keeps the value it already had.
void ReadStruct(const std::vector<FieldInfo>& fields, void* owner, const Json& v, FieldReader& r) {
    if (!v.is_object()) {
        ReadError(r, "an object of fields", v);
        return;
    }
    for (const auto& [key, value] : v.items()) {
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == key) field = &f;
        }
        if (!field) {
            std::string known;
            for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            r.Error("unknown field \"" + key + "\" (known: " + known + ")");
            // An unknown key is reported, and the remaining entries are still read.
            continue;
        }
        field->read(field->address(owner), value, r);
    }
}

void WriteStruct(const std::vector<FieldInfo>& fields, const void* owner, Json& out) {
    out = Json::object();
    // address takes a mutable owner, hence the cast; write receives the field as const again.
    // Indexing out by name creates the entry that write then fills.
    for (const auto& f : fields) f.write(f.address(const_cast<void*>(owner)), out[f.name]);
}

}  // namespace detail

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColour(const std::string& text, glm::vec4& out) {
    // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // For "#ff8000" i runs from 0 to 2, giving 255/255, 128/255 (about 0.5) and 0, while alpha
    // keeps its initial 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Falls back to Clamp after reporting an error, so a bad wrap mode does not cost the curve its
// keys.
WrapMode ReadWrap(const Json& v, FieldReader& r) {
    if (!v.is_string()) {
        detail::ReadError(r, "\"clamp\", \"loop\" or \"pingPong\"", v);
        return WrapMode::Clamp;
    }
    const std::string s = v.get<std::string>();
    if (s == "clamp") return WrapMode::Clamp;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingPong") return WrapMode::PingPong;
    r.Error("unknown wrap mode \"" + s + "\" (known: clamp, loop, pingPong)");
    return WrapMode::Clamp;
}

const char* WrapName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Clamp:
            return "clamp";
        case WrapMode::Loop:
            return "loop";
        case WrapMode::PingPong:
            return "pingPong";
    }
    return "clamp";
}

}  // namespace

void FieldTraits<bool>::Read(const Json& v, bool& out, FieldReader& r) {
    if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer() && (v.get<int>() == 0 || v.get<int>() == 1))
        out = v.get<int>() == 1;
    else
        detail::ReadError(r, "a bool", v);
}
void FieldTraits<bool>::Write(const bool& v, Json& out) {
    out = v;
}

void FieldTraits<int32_t>::Read(const Json& v, int32_t& out, FieldReader& r) {
    if (v.is_number_integer())
        out = v.get<int32_t>();
    else
        detail::ReadError(r, "an integer", v);
}
void FieldTraits<int32_t>::Write(const int32_t& v, Json& out) {
    out = v;
}

void FieldTraits<float>::Read(const Json& v, float& out, FieldReader& r) {
    // Integers pass too, so content may write 2 for 2.0.
    if (v.is_number())
        out = v.get<float>();
    else
        detail::ReadError(r, "a number", v);
}
void FieldTraits<float>::Write(const float& v, Json& out) {
    out = v;
}

void FieldTraits<std::string>::Read(const Json& v, std::string& out, FieldReader& r) {
    if (v.is_string())
        out = v.get<std::string>();
    else
        detail::ReadError(r, "a text", v);
}
void FieldTraits<std::string>::Write(const std::string& v, Json& out) {
    out = v;
}

void FieldTraits<glm::vec2>::Read(const Json& v, glm::vec2& out, FieldReader& r) {
    if (!detail::ReadFloats(v, &out.x, 2)) detail::ReadError(r, "[x, y]", v);
}
void FieldTraits<glm::vec2>::Write(const glm::vec2& v, Json& out) {
    out = Json::array({v.x, v.y});
}

void FieldTraits<glm::vec3>::Read(const Json& v, glm::vec3& out, FieldReader& r) {
    if (!detail::ReadFloats(v, &out.x, 3)) detail::ReadError(r, "[x, y, z]", v);
}
void FieldTraits<glm::vec3>::Write(const glm::vec3& v, Json& out) {
    out = Json::array({v.x, v.y, v.z});
}

void FieldTraits<glm::vec4>::Write(const glm::vec4& v, Json& out) {
    out = Json::array({v.x, v.y, v.z, v.w});
}

void FieldTraits<std::vector<bool>>::Read(const Json& v, std::vector<bool>& out, FieldReader& r) {
    if (!v.is_array()) {
        detail::ReadError(r, "an array", v);
        return;
    }
    out.assign(v.size(), false);
    for (size_t i = 0; i < v.size(); ++i) {
        // An element that cannot be read is reported and stays false, so the others keep their
        // index.
        bool element = false;
        FieldTraits<bool>::Read(v[i], element, r);
        out[i] = element;
    }
}
void FieldTraits<std::vector<bool>>::Write(const std::vector<bool>& v, Json& out) {
    out = Json::array();
    for (bool element : v) out.push_back(element);
}

void FieldTraits<glm::vec4>::Read(const Json& v, glm::vec4& out, FieldReader& r) {
    // Text that is no colour falls through: both array reads below refuse it, and the last one
    // reports it.
    if (v.is_string() && ParseHexColour(v.get<std::string>(), out)) return;
    glm::vec3 rgb;
    if (detail::ReadFloats(v, &rgb.x, 3)) {
        out = glm::vec4(rgb, 1.0f);
        return;
    }
    if (!detail::ReadFloats(v, &out.x, 4)) detail::ReadError(r, "[r, g, b, a] or \"#rrggbb\"", v);
}

void FieldTraits<glm::quat>::Read(const Json& v, glm::quat& out, FieldReader& r) {
    glm::vec3 euler;
    if (detail::ReadFloats(v, &euler.x, 3)) {
        out = QuatFromEuler(euler);
        return;
    }
    if (v.is_object() && v.contains("x") && v.contains("y") && v.contains("z") && v.contains("w") &&
        v["x"].is_number() && v["y"].is_number() && v["z"].is_number() && v["w"].is_number()) {
        // glm's constructor takes w first. Normalizing turns components rounded in content back
        // into a unit rotation.
        out = glm::normalize(
            glm::quat(v["w"].get<float>(), v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()));
        return;
    }
    detail::ReadError(r, "Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}", v);
}

void FieldTraits<glm::quat>::Write(const glm::quat& v, Json& out) {
    glm::vec3 e = EulerFromQuat(v);
    out = Json::array({e.x, e.y, e.z});
}

void FieldTraits<Curve>::Read(const Json& v, Curve& out, FieldReader& r) {
    // Points at the whole value or at its "keys" entry, so a bare array of keys also works and
    // keeps the default wrap modes.
    const Json* keys = &v;
    if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            if (key != "keys" && key != "preWrap" && key != "postWrap")
                r.Error("unknown curve entry \"" + key + "\"");
        }
        if (!v.contains("keys")) {
            r.Error("a curve needs \"keys\"");
            return;
        }
        keys = &v["keys"];
    }
    if (!keys->is_array()) {
        detail::ReadError(r, "a curve: [[time, value, inTangent, outTangent], ...]", v);
        return;
    }
    // Built aside and moved into out at the end, so a bad key leaves the field's earlier curve
    // intact.
    Curve curve;
    for (const Json& key : *keys) {
        // A short key such as [1, 5] leaves both tangents at 0. Only the entries at index 2 and 3,
        // the tangents, may be "inf" or "-inf".
        float k[4] = {0, 0, 0, 0};
        bool ok = key.is_array() && (key.size() == 2 || key.size() == 4);
        for (size_t i = 0; ok && i < key.size(); ++i) {
            // Infinite tangents make steps; JSON has no infinity, so content writes "inf".
            if (key[i].is_string() && (key[i] == "inf" || key[i] == "-inf") && i >= 2) {
                k[i] = key[i] == "inf" ? INFINITY : -INFINITY;
            } else if (key[i].is_number()) {
                k[i] = key[i].get<float>();
            } else {
                ok = false;
            }
        }
        if (!ok) {
            detail::ReadError(r, "a key [time, value] or [time, value, inTangent, outTangent]", key);
            return;
        }
        curve.AddKey(Keyframe{k[0], k[1], k[2], k[3]});
    }
    if (v.is_object()) {
        if (v.contains("preWrap")) curve.preWrap = ReadWrap(v["preWrap"], r);
        if (v.contains("postWrap")) curve.postWrap = ReadWrap(v["postWrap"], r);
    }
    out = std::move(curve);
}

void FieldTraits<Curve>::Write(const Curve& v, Json& out) {
    Json keys = Json::array();
    for (const Keyframe& k : v.Keys()) {
        auto tangent = [](float t) -> Json {
            // The JSON library would dump an infinite number as null, which Read refuses, so it
            // goes out as the text Read accepts.
            if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
            return t;
        };
        keys.push_back(Json::array({k.time, k.value, tangent(k.inTangent), tangent(k.outTangent)}));
    }
    out = Json{{"keys", keys}, {"preWrap", WrapName(v.preWrap)}, {"postWrap", WrapName(v.postWrap)}};
}

void FieldTraits<Ref<Object>>::Read(const Json& v, Ref<Object>& out, FieldReader& r) {
    // Cleared first, so a null or a reference that never resolves leaves the field empty.
    out.Reset();
    if (v.is_null()) return;
    // The callback may run after this function has returned and writes through a reference to the
    // field, so the field must stay at its address until then.
    r.ResolveObject(v, [&out](Object* o) { out = o; });
}

void FieldTraits<Ref<Object>>::Copy(const Ref<Object>& source, Ref<Object>& destination,
                                    const CloneMap& map) {
    Object* original = source.Get();
    // An empty reference stays empty without asking the map.
    destination = original ? map.Map(original) : nullptr;
}

}  // namespace engine
