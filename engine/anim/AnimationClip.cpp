/*
 * Turns clip JSON into AnimationClip objects and keeps the ones loaded by name in one cache for
 * the whole process. A name goes through Load, which looks in the cache, then checks the name,
 * parses the file and hands the JSON to FromJson; an inline object in a field goes straight to
 * FromJson and is not cached. FromJson reads curves through ReadClipCurve and events through
 * ReadEvent. Problems collect as text in the caller's list, and one problem is enough to make the
 * clip null. Failed loads are cached as null too, so a mended file is read only after
 * ClearClipCache.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/anim/AnimContent.h"
#include "engine/core/AssetName.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Keyed by the full file path from ClipKey. A null handle is a valid entry and means the load was
// tried and failed, so finding an entry does not mean having a clip.
std::map<std::string, AnimationClipHandle, std::less<>>& Cache() {
    static std::map<std::string, AnimationClipHandle, std::less<>> cache;
    return cache;
}

// Key times and values must be finite numbers. Only tangents may also be the strings "inf" and
// "-inf", since JSON has no literal for infinity.
bool ReadKeyNumber(const Json& v, bool tangent, float& out) {
    if (v.is_number()) {
        out = v.get<float>();
        return std::isfinite(out);
    }
    if (tangent && v.is_string() && (v == "inf" || v == "-inf")) {
        out = v == "inf" ? INFINITY : -INFINITY;
        return true;
    }
    return false;
}

// Returns at the first problem and may leave `out` half filled, so the caller must drop the event
// on false. Unknown entries are refused, so a misspelt key is reported instead of ignored.
bool ReadEvent(const Json& json, float frameRate, AnimationEvent& out, const std::string& context,
               std::vector<std::string>& errors) {
    if (!json.is_object()) {
        errors.push_back(context + ": an event must be an object");
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "time" && key != "frame" && key != "function" && key != "int" && key != "float" &&
            key != "string") {
            errors.push_back(context + ": unknown event entry \"" + key + "\"");
            return false;
        }
    }
    // A numeric "time" wins when "frame" is given as well.
    if (json.contains("time") && json["time"].is_number()) {
        out.time = json["time"].get<float>();
    } else if (json.contains("frame") && json["frame"].is_number()) {
        // Frame 30 at 60 frames per second becomes 0.5 s. FromJson has read "frameRate" by now,
        // wherever it stands in the file.
        out.time = json["frame"].get<float>() / frameRate;
    } else {
        errors.push_back(context + ": an event needs a \"time\" (seconds) or a \"frame\"");
        return false;
    }
    if (!std::isfinite(out.time) || out.time < 0.0f) {
        errors.push_back(context + ": event time must be 0 or more");
        return false;
    }
    if (!json.contains("function") || !json["function"].is_string() ||
        json["function"].get<std::string>().empty()) {
        errors.push_back(context + ": an event needs a \"function\" name");
        return false;
    }
    out.function = json["function"].get<std::string>();
    int arguments = 0;
    if (json.contains("int")) {
        ++arguments;
        if (!json["int"].is_number_integer()) {
            errors.push_back(context + ": \"int\" must be an integer");
            return false;
        }
        out.arg = ArgKind::Int;
        out.intValue = json["int"].get<int32_t>();
    }
    if (json.contains("float")) {
        ++arguments;
        if (!json["float"].is_number()) {
            errors.push_back(context + ": \"float\" must be a number");
            return false;
        }
        out.arg = ArgKind::Float;
        out.floatValue = json["float"].get<float>();
    }
    if (json.contains("string")) {
        ++arguments;
        if (!json["string"].is_string()) {
            errors.push_back(context + ": \"string\" must be a text");
            return false;
        }
        out.arg = ArgKind::Text;
        out.text = json["string"].get<std::string>();
    }
    // Each argument read above overwrote `arg`, so without this count the last kind present would
    // silently win.
    if (arguments > 1) {
        errors.push_back(context + ": an event carries at most one of \"int\", \"float\" and \"string\"");
        return false;
    }
    return true;
}

}  // namespace

// Hands over the one value that `arg` selects; the other value fields keep their defaults and are
// ignored. The text goes in as a view of this event's own string.
MessageArg AnimationEvent::Argument() const {
    switch (arg) {
        case ArgKind::Int:
            return MessageArg(intValue);
        case ArgKind::Float:
            return MessageArg(floatValue);
        case ArgKind::Text:
            return MessageArg(std::string_view(text));
        default:
            return MessageArg();
    }
}

// Gives a pose a length above zero: length 0 at 60 frames per second counts as about 0.0167 s. The
// fields are public, so a frame rate of 0 or less falls back to 1/60 s rather than dividing by it.
float AnimationClip::TimingLength() const {
    float frame = frameRate > 0.0f ? 1.0f / frameRate : 1.0f / 60.0f;
    return length > 0.0f ? length : frame;
}

namespace detail {

// Drops only the cache's own references, so a clip still held elsewhere stays alive. Remembered
// failures go as well, which lets a corrected file load.
void ClearClipCache() {
    Cache().clear();
}

// Accepts either a bare array of keys, which gets flat tangents, or an object with "keys" and
// optional "tangents". `out` is assigned only on success, so a failed read leaves the caller's
// curve as it was.
bool ReadClipCurve(const Json& json, Curve& out, const std::string& context,
                   std::vector<std::string>& errors) {
    const Json* keys = &json;
    std::string tangents = "flat";
    if (json.is_object()) {
        if (!json.contains("keys")) {
            errors.push_back(context + ": a curve needs \"keys\"");
            return false;
        }
        keys = &json["keys"];
        if (json.contains("tangents")) {
            if (!json["tangents"].is_string()) {
                errors.push_back(context + ": \"tangents\" must be \"flat\", \"linear\" or \"smooth\"");
                return false;
            }
            tangents = json["tangents"].get<std::string>();
        }
    }
    if (tangents != "flat" && tangents != "linear" && tangents != "smooth") {
        errors.push_back(context + ": unknown tangents \"" + tangents + "\" (known: flat, linear, smooth)");
        return false;
    }
    if (!keys->is_array() || keys->empty()) {
        errors.push_back(context +
                         ": keys must be a non-empty array of [time, value, (inTangent, outTangent)]");
        return false;
    }
    Curve curve;
    bool explicitTangents = false;
    for (const Json& key : *keys) {
        Keyframe k;
        // Two-number and four-number keys may be mixed in one curve; the short ones keep
        // Keyframe's default tangents.
        bool ok = key.is_array() && (key.size() == 2 || key.size() == 4) &&
                  ReadKeyNumber(key[0], false, k.time) && ReadKeyNumber(key[1], false, k.value);
        if (ok && key.size() == 4) {
            ok = ReadKeyNumber(key[2], true, k.inTangent) && ReadKeyNumber(key[3], true, k.outTangent);
            explicitTangents = true;
        }
        if (!ok) {
            errors.push_back(context + ": bad key " + key.dump() +
                             " (expected [time, value] or [time, value, in, out])");
            return false;
        }
        curve.AddKey(k);
    }
    // Linear or smooth tangents are computed for the whole curve and would overwrite those written
    // in the keys, so asking for both is an error.
    if (explicitTangents && tangents != "flat") {
        errors.push_back(context + ": keys with tangents cannot also ask for \"" + tangents + "\" tangents");
        return false;
    }
    if (tangents == "linear") curve.SetLinearTangents();
    if (tangents == "smooth") {
        for (int i = 0; i < curve.Length(); ++i) curve.SmoothTangents(i, 0.0f);
    }
    out = std::move(curve);
    return true;
}

}  // namespace detail

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name,
                                                       const std::string& context,
                                                       std::vector<std::string>& errors) {
    // The list may already hold errors from earlier reads; comparing with this count makes only
    // this clip's own problems reject it. Reading carries on after most problems so that one pass
    // reports them together.
    size_t errorsBefore = errors.size();
    if (!json.is_object()) {
        errors.push_back(context + ": a clip must be an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    bool lengthGiven = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            // A name passed in wins, so a clip from a file keeps its file name whatever the entry
            // says. Inline clips pass an empty name and take this one.
            if (!value.is_string())
                errors.push_back(context + ": \"name\" must be a text");
            else if (clip->name.empty())
                clip->name = value.get<std::string>();
        } else if (key == "length") {
            if (!value.is_number() || value.get<float>() < 0.0f || !std::isfinite(value.get<float>())) {
                errors.push_back(context + ": \"length\" must be seconds, 0 or more");
            } else {
                clip->length = value.get<float>();
                lengthGiven = true;
            }
        } else if (key == "frameRate") {
            // A rejected rate leaves the default of 60, so the division in ReadEvent never sees
            // zero from here.
            if (!value.is_number() || value.get<float>() <= 0.0f)
                errors.push_back(context + ": \"frameRate\" must be positive");
            else
                clip->frameRate = value.get<float>();
        } else if (key == "wrapMode") {
            bool found = false;
            if (value.is_string()) {
                for (const auto& [n, mode] : EnumNames<AnimationWrapMode>::values) {
                    if (value == n) {
                        clip->wrapMode = mode;
                        found = true;
                    }
                }
            }
            if (!found)
                errors.push_back(context + ": \"wrapMode\" must be once, loop, pingPong or clampForever");
        } else if (key == "loop") {
            // Writes the same field as "wrapMode"; when both are present, the one visited later
            // decides.
            if (!value.is_boolean())
                errors.push_back(context + ": \"loop\" must be true or false");
            else
                clip->wrapMode = value.get<bool>() ? AnimationWrapMode::Loop : AnimationWrapMode::Once;
        } else if (key != "curves" && key != "events") {
            errors.push_back(context + ": unknown clip entry \"" + key + "\"");
        }
    }
    // Latest curve end or event time, used as the length when none is given. It starts at 0, so a
    // clip with its only key at 0 gets length 0, which TimingLength treats as one frame.
    float lastTime = 0.0f;
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        if (!curves.is_array()) errors.push_back(context + ": \"curves\" must be an array");
        // The array test is repeated in the condition because a JSON object also has a size but
        // cannot be indexed by number.
        for (size_t i = 0; curves.is_array() && i < curves.size(); ++i) {
            const Json& c = curves[i];
            std::string where = context + " curve " + std::to_string(i);
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                errors.push_back(where + ": needs a \"property\"");
                continue;
            }
            ClipCurve curve;
            curve.property = c["property"].get<std::string>();
            where += " (" + curve.property + ")";
            for (const auto& [key, value] : c.items()) {
                if (key != "path" && key != "property" && key != "keys" && key != "tangents")
                    errors.push_back(where + ": unknown curve entry \"" + key + "\"");
            }
            if (c.contains("path")) {
                if (!c["path"].is_string())
                    errors.push_back(where + ": \"path\" must be a text");
                else
                    curve.path = c["path"].get<std::string>();
            }
            // The whole curve entry is passed, since "keys" and "tangents" sit beside "property".
            // A skipped curve has already added an error, so the clip is still rejected at the
            // end.
            if (!detail::ReadClipCurve(c, curve.curve, where, errors)) continue;
            lastTime = std::max(lastTime, curve.curve.EndTime());
            clip->curves.push_back(std::move(curve));
        }
    }
    if (json.contains("events")) {
        const Json& events = json["events"];
        if (!events.is_array()) errors.push_back(context + ": \"events\" must be an array");
        for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
            AnimationEvent event;
            if (!ReadEvent(events[i], clip->frameRate, event, context + " event " + std::to_string(i),
                           errors))
                continue;
            lastTime = std::max(lastTime, event.time);
            clip->events.push_back(std::move(event));
        }
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Must come before the check below, which compares with the final length. Given "length": 1.0,
    // an event at 1.2 s is an error; with no length, the clip stretches to 1.2 s and it passes.
    // Curve keys are not checked and may lie past the end.
    if (!lengthGiven) clip->length = lastTime;
    for (const AnimationEvent& event : clip->events) {
        // An event past the end would never fire; say so now rather than wonder later.
        if (event.time > clip->length + 1e-5f)
            errors.push_back(context + ": event \"" + event.function + "\" at " + std::to_string(event.time) +
                             " s lies past the clip's length of " + std::to_string(clip->length) + " s");
    }
    if (errors.size() != errorsBefore) return nullptr;
    return clip;
}

// Cached by file, so two content folders never share a clip by name.
static std::string ClipKey(std::string_view name, const std::filesystem::path& root) {
    // This string is both the cache key and the path that Load opens.
    return (root / "clips" / (std::string(name) + ".json")).string();
}

// Looks in the cache itself before calling the other overload, which reports an error each time it
// meets a cached failure. A broken clip is therefore logged on the first request, and later ones
// quietly get null.
AnimationClipHandle AnimationClip::Load(std::string_view name, const std::filesystem::path& root) {
    auto& cache = Cache();
    if (auto it = cache.find(ClipKey(name, root)); it != cache.end()) return it->second;
    std::vector<std::string> errors;
    AnimationClipHandle clip = Load(name, errors, root);
    for (const auto& e : errors) LogError("[Anim] {}", e);
    return clip;
}

// The first failing call gets the detailed errors; later calls find the cached null and get only a
// short "did not load" message, until the cache is cleared.
AnimationClipHandle AnimationClip::Load(std::string_view name, std::vector<std::string>& errors,
                                        const std::filesystem::path& root) {
    auto& cache = Cache();
    const std::string key = ClipKey(name, root);
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second) errors.push_back("clip \"" + std::string(name) + "\" did not load");
        return it->second;
    }
    AnimationClipHandle result;
    std::string context = "clips/" + std::string(name) + ".json";
    // Checked before the file is opened, because the name becomes part of the path. A refused name
    // is still cached as null below.
    if (!IsSafeAssetName(name)) {
        errors.push_back("\"" + std::string(name) + "\" is not a clip name");
    } else {
        std::ifstream in(key);
        if (!in) {
            errors.push_back(context + ": no such clip");
        } else {
            // The false turns off exceptions: bad JSON comes back as a discarded value, reported
            // like other errors.
            Json json = Json::parse(in, nullptr, false);
            if (json.is_discarded())
                errors.push_back(context + ": not valid JSON");
            else
                result = FromJson(json, std::string(name), context, errors);
        }
    }
    // Stores null results too, so a missing file is not looked for again on each request.
    cache.emplace(key, result);
    return result;
}

// Clears the field first, so any failure leaves it null. A name yields the shared cached clip,
// while an inline object is parsed into a new clip on each read.
void FieldTraits<AnimationClipHandle>::Read(const Json& v, AnimationClipHandle& out, FieldReader& r) {
    out.reset();
    if (v.is_null()) return;
    std::vector<std::string> errors;
    if (v.is_string()) {
        out = AnimationClip::Load(v.get<std::string>(), errors, r.GetWorld().ContentRoot());
    } else if (v.is_object()) {
        out = AnimationClip::FromJson(v, "", "inline clip", errors);
    } else {
        detail::ReadError(r, "a clip name or an inline clip", v);
        return;
    }
    for (const auto& e : errors) r.Error(e);
}

// Writes the name only, not the curves or events. For a clip from a file this is the name it was
// loaded by, so Read finds it again; null reads back as no clip.
void FieldTraits<AnimationClipHandle>::Write(const AnimationClipHandle& v, Json& out) {
    out = v ? Json(v->name) : Json(nullptr);
}

}  // namespace engine
