#pragma once
// Keyed clips: curves that drive transforms, active flags and component fields of an object and its
// children, and events that call operations on the animated object at keyed times.
//
// A clip file, content/clips/NAME.json (the same object may sit inline in a controller or in a
// LegacyAnimation's "clips" list, with a "name"):
//   {"length": 1.0,            seconds; defaults to the last key or event
//    "frameRate": 60,          frames per second, for events keyed by "frame"
//    "wrapMode": "loop",       "once" (default), "loop", "pingPong" or "clampForever"; "loop": true also
//    works "curves": [
//      {"path": "", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]], "tangents": "linear"},
//      {"path": "Body/Head", "property": "localEulerAngles.y", "keys": [[0, 0, 0, 360], [1, 360, 360, 0]]},
//      {"path": "Sparkle", "property": "active", "keys": [[0, 0], [0.5, 1, "inf", "inf"]]},
//      {"path": "", "property": "Image.color.a", "keys": [[0, 1], [1, 0]]}],
//    "events": [{"time": 0.5, "function": "Play"},
//               {"frame": 30, "function": "DoStarAwards", "int": 1}]}   or "float": 0.5, or "string": "text"
//
// Curve keys are [time, value] (flat tangents unless "tangents" says "linear" or "smooth") or
// [time, value, inTangent, outTangent] in value per second; "inf" makes a step.
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z, active (0 or
// 1), a component's "Type.enabled", any registered float, int, bool or vector field of a component,
// "Type.field" or "Type.field.x|y|z|w" (colours also .r|g|b|a), and whatever was added with
// RegisterAnimatedProperty. The path names a child below the animated object, "" the object itself.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Message.h"
#include "engine/math/Curve.h"

namespace engine {

enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<AnimationWrapMode> {
    static constexpr std::pair<const char*, AnimationWrapMode> values[] = {
        {"once", AnimationWrapMode::Once},
        {"loop", AnimationWrapMode::Loop},
        {"pingPong", AnimationWrapMode::PingPong},
        {"clampForever", AnimationWrapMode::ClampForever}};
};

struct AnimationEvent {
    float time = 0.0f;            // seconds into the clip
    std::string function;         // operation called on the animated object's components
    ArgKind arg = ArgKind::None;  // None, Int, Float or Text
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;

    MessageArg Argument() const;
};

struct ClipCurve {
    std::string path;      // child below the animated object, "" for the object itself
    std::string property;  // see the top of this file
    Curve curve;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0.0f;      // seconds
    float frameRate = 60.0f;  // frames per second
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // in time order

    bool Loops() const {
        return wrapMode == AnimationWrapMode::Loop || wrapMode == AnimationWrapMode::PingPong;
    }
    // The length used for timing: a clip of length 0 (a pose) counts as one frame.
    float TimingLength() const;

    // Parses a clip object; errors are appended (prefixed with `context`) and give null.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name,
                                                   const std::string& context,
                                                   std::vector<std::string>& errors);
    // clips/NAME.json under the content folder (a world's is World::ContentRoot), parsed once;
    // null (and logged once) when missing or broken.
    static std::shared_ptr<const AnimationClip> Load(
        std::string_view name, const std::filesystem::path& root = DefaultContentRoot());
    // The same, with the errors handed back instead of logged.
    static std::shared_ptr<const AnimationClip> Load(
        std::string_view name, std::vector<std::string>& errors,
        const std::filesystem::path& root = DefaultContentRoot());
};

using AnimationClipHandle = std::shared_ptr<const AnimationClip>;

// A clip field: "Spin" names content/clips/Spin.json; an object is an inline clip (with "name").
template <>
struct FieldTraits<AnimationClipHandle> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, AnimationClipHandle& out, FieldReader& r);
    static void Write(const AnimationClipHandle& v, Json& out);
    static void Copy(const AnimationClipHandle& source, AnimationClipHandle& destination, const CloneMap&) {
        destination = source;
    }
};

namespace detail {
void ClearClipCache();
// Reads a curve in the clip format above.
bool ReadClipCurve(const Json& json, Curve& out, const std::string& context,
                   std::vector<std::string>& errors);
}  // namespace detail

}  // namespace engine
