/*
 * Turns scene and prefab JSON into objects in a World, carrying on past a bad entry so that one
 * pass can report many errors. A FileBuilder works in two passes: Build creates the object tree
 * depth first, fills in fields and queues references to ids, then ResolveAll settles the queue
 * once the whole file has been built. Building may need prefabs, which the library loads through a
 * separate FileBuilder with its own ids, keeps as templates in the world's template scene and
 * copies for each instance. Errors are appended to the caller's list, and a build succeeds when
 * that list has not grown.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// An integer id becomes its digits, so 7 and "7" are the same key: {"ref": "7"} finds {"id": 7},
// and using both as ids in one file counts as a duplicate.
std::string IdKey(const Json& id) {
    return id.is_string() ? id.get<std::string>() : id.dump();
}

bool ReadJsonFile(const std::filesystem::path& path, Json& out, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    try {
        out = Json::parse(in);
    } catch (const Json::parse_error& e) {
        errors.push_back(path.string() + ": not valid JSON: " + e.what());
        return false;
    }
    return true;
}

// Reads one file's objects: keeps the ids, the context of each error, and the references that can
// only be settled once every object exists.
class FileBuilder : public FieldReader {
  public:
    // The world, library and error list are held by reference and must outlive the builder. One
    // builder serves one file, which keeps ids local to that file.
    FileBuilder(World& world, ContentLibrary& library, std::string file, std::vector<std::string>& errors)
        : world_(world), library_(library), file_(std::move(file)), errors_(errors) {}

    World& GetWorld() override { return world_; }

    // Prefixes the message with whatever context is set at the moment. With path "Door/Handle",
    // component "BoxCollider" and field "size" it gives: FILE: object "Door/Handle":
    // BoxCollider.size: MESSAGE. A transform entry has no component, so its field follows the
    // object directly.
    void Error(const std::string& message) override {
        std::string where = file_;
        if (!objectPath_.empty()) where += ": object \"" + objectPath_ + "\"";
        if (!component_.empty()) where += ": " + component_;
        if (!field_.empty()) where += "." + field_;
        errors_.push_back(where + ": " + message);
    }

    // A prefab's template does not depend on this file's ids, so it is assigned at once, loading
    // the prefab if needed. A "ref" may name an object further down the file and has to wait for
    // ResolveAll.
    void ResolveObject(const Json& value, std::function<void(Object*)> assign) override {
        if (value.is_object() && value.contains("prefab")) {
            if (Object* prefab = PrefabTemplate(value)) assign(prefab);
            return;
        }
        if (!IsRef(value)) return;
        // The context is copied because the builder has moved on to other objects by the time the
        // reference is looked up, and an error then must still name this field.
        objectFixups_.push_back({value, std::move(assign), Context()});
    }

    // Queued like an object reference, together with `fits`, which later decides whether a
    // component has the type the field wants.
    void ResolveComponent(const Json& value, std::function<bool(Component*)> fits,
                          std::function<void(Component*)> assign) override {
        if (!IsRef(value)) return;
        componentFixups_.push_back({value, std::move(fits), std::move(assign), Context()});
    }

    Object* Build(const Json& desc, Scene& scene, Object* parent);
    void ResolveAll();

  private:
    // What an id stands for. An object id has only `object` set, a component id has the component
    // and its owner, and a failed lookup leaves both null.
    struct Target {
        Object* object = nullptr;
        Component* component = nullptr;
    };
    // A snapshot of the three strings that Error uses to say where a problem is.
    struct Saved {
        std::string objectPath, component, field;
    };
    struct ObjectFixup {
        Json value;
        std::function<void(Object*)> assign;
        Saved context;
    };
    struct ComponentFixup {
        Json value;
        std::function<bool(Component*)> fits;
        std::function<void(Component*)> assign;
        Saved context;
    };

    Saved Context() const { return {objectPath_, component_, field_}; }
    void Restore(const Saved& s) {
        objectPath_ = s.objectPath;
        component_ = s.component;
        field_ = s.field;
    }

    // Checks the shape only; whether the id exists and whether "path" is a text is left to Lookup.
    // The contains test must come first, since indexing a const JSON object by a missing key is
    // undefined behaviour.
    bool IsRef(const Json& value) {
        bool ok = value.is_object() && value.contains("ref") &&
                  (value["ref"].is_string() || value["ref"].is_number_integer());
        if (ok) {
            for (const auto& [key, v] : value.items()) {
                if (key != "ref" && key != "path") ok = false;
            }
        }
        if (!ok) {
            Error("expected a reference {\"ref\": id} or {\"prefab\": name}, found " + value.dump());
        }
        return ok;
    }

    // Callers make sure "prefab" is present. No other key may stand beside it, so {"prefab":
    // "Coin", "path": "Model"} is refused.
    Object* PrefabTemplate(const Json& value) {
        if (!value["prefab"].is_string() || value.size() != 1) {
            Error("expected {\"prefab\": name}, found " + value.dump());
            return nullptr;
        }
        std::string name = value["prefab"];
        if (!library_.HasPrefab(name)) {
            Error("there is no prefab named \"" + name + "\"");
            return nullptr;
        }
        // The library logs the details of a failed prefab itself; this file's error list gets just
        // the summary line below.
        Object* prefab = library_.Prefab(world_, name);
        if (!prefab) Error("prefab \"" + name + "\" failed to load");
        return prefab;
    }

    // Works only after the file's objects are built. Each failure reports its own error and
    // returns an empty Target, which ResolveAll then passes over without a second message.
    Target Lookup(const Json& value) {
        std::string key = IdKey(value["ref"]);
        auto it = ids_.find(key);
        if (it == ids_.end()) {
            Error("reference to unknown id \"" + key + "\"");
            return {};
        }
        Target target = it->second;
        if (value.contains("path")) {
            if (!value["path"].is_string() || !target.object) {
                Error("a reference path must be a text below an object id");
                return {};
            }
            Object* below = target.object->FindChild(value["path"].get<std::string>());
            if (!below) {
                Error("nothing at path \"" + value["path"].get<std::string>() + "\" below \"" + key + "\"");
                return {};
            }
            // The component is dropped, so a component reference with a path searches the object
            // found there and not the one the id named.
            target = {below, nullptr};
        }
        return target;
    }

    void ReadTransform(const Json& desc, Object& object);
    void AddComponents(const Json& list, Object& object);
    void ApplyFields(Component& component, const Json& fields, bool skipReserved);
    void ApplyOverrides(const Json& overrides, Object& root);
    void Remember(const Json& desc, Target target);

    World& world_;
    ContentLibrary& library_;
    std::string file_;
    std::vector<std::string>& errors_;
    std::string objectPath_, component_, field_;
    std::unordered_map<std::string, Target> ids_;
    std::vector<ObjectFixup> objectFixups_;
    std::vector<ComponentFixup> componentFixups_;
};

// Objects and components share one id table, so an object and a component cannot both be "door".
// The first to register keeps the id; a later one is reported and not stored.
void FileBuilder::Remember(const Json& desc, Target target) {
    if (!desc.contains("id")) return;
    const Json& id = desc["id"];
    if (!id.is_string() && !id.is_number_integer()) {
        Error("an id must be a text or an integer");
        return;
    }
    if (!ids_.emplace(IdKey(id), target).second) Error("id \"" + IdKey(id) + "\" is used twice");
}

// The lambda serves both vectors and quaternions by choosing FieldTraits from the type of the
// variable passed in. It sets field_ around the read so that an error names the entry.
void FileBuilder::ReadTransform(const Json& desc, Object& object) {
    Transform& t = object.GetTransform();
    auto read = [&](const char* key, auto& value, auto apply) {
        if (!desc.contains(key)) return;
        field_ = key;
        using V = std::remove_reference_t<decltype(value)>;
        FieldTraits<V>::Read(desc[key], value, *this);
        apply(value);
        field_.clear();
    };
    // Reading starts from the current values, and an absent key leaves its part untouched: an
    // instance that gives only "position" keeps the rotation and scale of its prefab.
    glm::vec3 position = t.LocalPosition();
    glm::quat rotation = t.LocalRotation();
    glm::vec3 scale = t.LocalScale();
    read("position", position, [&](const glm::vec3& p) { t.SetLocalPosition(p); });
    read("rotation", rotation, [&](const glm::quat& q) { t.SetLocalRotation(q); });
    read("scale", scale, [&](const glm::vec3& s) { t.SetLocalScale(s); });
}

// Matches each JSON key to a field registered for the component's type and lets that field's
// reader write into the component. With skipReserved, the keys that AddComponents deals with
// itself are passed over; override fields get no such exception, so "enabled" there is looked up
// as an ordinary field.
void FileBuilder::ApplyFields(Component& component, const Json& fields, bool skipReserved) {
    const TypeInfo& type = component.Type();
    for (const auto& [key, value] : fields.items()) {
        if (skipReserved && (key == "type" || key == "id" || key == "enabled" || key == "comment")) continue;
        const FieldInfo* field = type.FindField(key);
        field_ = key;
        if (!field) {
            // The message lists the fields that do exist, for instance: unknown field (BoxCollider
            // has: size, center).
            std::string known;
            for (const auto& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
            Error("unknown field (" + type.name + " has: " + (known.empty() ? "none" : known) + ")");
        } else {
            field->read(field->address(&component), value, *this);
        }
        field_.clear();
    }
}

// A bad entry is reported and skipped, and the rest of the list is still added.
void FileBuilder::AddComponents(const Json& list, Object& object) {
    if (!list.is_array()) {
        Error("\"components\" must be an array");
        return;
    }
    for (const Json& desc : list) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            Error("a component needs a \"type\"");
            continue;
        }
        std::string typeName = desc["type"];
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            Error("unknown component type \"" + typeName + "\"");
            continue;
        }
        // Abstract types are registered without a create function, so they can be found by name
        // but not added.
        if (!type->create) {
            Error("component type \"" + typeName + "\" is abstract");
            continue;
        }
        component_ = typeName;
        Component* component = object.AddComponent(*type);
        if (desc.contains("enabled")) {
            if (desc["enabled"].is_boolean())
                component->SetEnabled(desc["enabled"].get<bool>());
            else
                Error("\"enabled\" must be true or false");
        }
        // The owner is stored along with the component so that an object reference may also use a
        // component's id: it then gets the object the component sits on.
        Remember(desc, {&object, component});
        ApplyFields(*component, desc, true);
        component_.clear();
    }
}

// Changes components that are already on the object or below it, and adds none. A missing or empty
// "path" means the object itself.
void FileBuilder::ApplyOverrides(const Json& overrides, Object& root) {
    if (!overrides.is_array()) {
        Error("\"overrides\" must be an array");
        return;
    }
    for (const Json& o : overrides) {
        if (!o.is_object() || !o.contains("component") || !o["component"].is_string() ||
            !o.contains("fields") || !o["fields"].is_object()) {
            Error("an override needs \"component\" and \"fields\" (and optionally \"path\")");
            continue;
        }
        Object* target = &root;
        if (o.contains("path") && o["path"].is_string() && !o["path"].get<std::string>().empty()) {
            target = root.FindChild(o["path"].get<std::string>());
        }
        if (!target) {
            Error("override path \"" + o["path"].get<std::string>() + "\" is not in the prefab");
            continue;
        }
        std::string typeName = o["component"];
        Component* found = nullptr;
        // Takes the first component whose type name is exactly equal: a base type's name does not
        // match, and a second component of the same type on that object cannot be reached.
        for (const auto& c : target->Components()) {
            if (c->Type().name == typeName) {
                found = c.get();
                break;
            }
        }
        if (!found) {
            Error("override: no " + typeName + " on \"" + target->Path() + "\"");
            continue;
        }
        component_ = typeName;
        ApplyFields(*found, o["fields"], false);
        component_.clear();
    }
}

// Builds one object and, by recursion, its children; a null parent makes it a root of `scene`.
// Null comes back only for a description that is not an object or a prefab that failed to load.
// After other errors the object still exists, so its remaining entries are checked too.
Object* FileBuilder::Build(const Json& desc, Scene& scene, Object* parent) {
    static const std::unordered_set<std::string> kKeys = {
        "id",    "name",   "tag",       "layer",    "active",     "position", "rotation",
        "scale", "prefab", "overrides", "children", "components", "comment"};
    if (!desc.is_object()) {
        Error("an object must be a JSON object");
        return nullptr;
    }
    // objectPath_ works as a stack: each return below puts the old value back, or later siblings
    // would be reported under this object. Inside "Room", an object "Door" becomes "Room/Door",
    // and one without a name "Room/?".
    std::string savedPath = objectPath_;
    std::string name =
        desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    objectPath_ = (savedPath.empty() ? "" : savedPath + "/") + (name.empty() ? "?" : name);
    for (const auto& [key, value] : desc.items()) {
        if (!kKeys.contains(key)) Error("unknown entry \"" + key + "\"");
    }

    Object* object = nullptr;
    if (desc.contains("prefab")) {
        // Wrapped in a fresh object because PrefabTemplate accepts no other keys, while an
        // instance also has its name, position and so on.
        Object* prefab = PrefabTemplate(Json{{"prefab", desc["prefab"]}});
        if (!prefab) {
            objectPath_ = savedPath;
            return nullptr;
        }
        object =
            parent ? world_.Instantiate(*prefab, parent) : world_.InstantiateInactiveInScene(*prefab, scene);
        object->SetName(name.empty() ? prefab->Name() : name);
        // A root instance takes over the template's own active flag here, before the "active"
        // entry further down can replace it.
        if (!parent) object->SetActive(prefab->ActiveSelf());
        if (desc.contains("components")) AddComponents(desc["components"], *object);
    } else {
        if (name.empty()) Error("an object needs a \"name\"");
        object = parent ? world_.CreateObject(name, parent) : world_.CreateObjectInScene(name, scene);
        if (desc.contains("components")) AddComponents(desc["components"], *object);
    }
    // Components have registered by now, so if one of them uses the same id as its object, the
    // component keeps it and the object is reported.
    Remember(desc, {object, nullptr});

    if (desc.contains("tag")) {
        if (desc["tag"].is_string())
            object->SetTag(desc["tag"]);
        else
            Error("\"tag\" must be a text");
    }
    if (desc.contains("layer")) {
        const Json& layer = desc["layer"];
        // Accepts an index from 0 to 31 or a layer name from the project settings. The number 32
        // fails the first test, is no text for the second, and so ends as an unknown layer.
        if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
            object->SetLayer(layer.get<int>());
        } else if (auto index = layer.is_string() ? library_.Project().LayerIndex(layer.get<std::string>())
                                                  : std::nullopt) {
            object->SetLayer(*index);
        } else {
            Error("unknown layer " + layer.dump());
        }
    }
    if (desc.contains("active")) {
        if (desc["active"].is_boolean())
            object->SetActive(desc["active"].get<bool>());
        else
            Error("\"active\" must be true or false");
    }
    ReadTransform(desc, *object);
    // Comes after "components", so an override can also reach a component this description added,
    // and before "children", so a path finds the prefab's own children but not the ones listed
    // here.
    if (desc.contains("overrides")) ApplyOverrides(desc["overrides"], *object);
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            Error("\"children\" must be an array");
        } else {
            for (const Json& child : desc["children"]) Build(child, scene, object);
        }
    }
    objectPath_ = savedPath;
    return object;
}

// Must run once, after the last Build, because a reference may point forward in the file. Each
// fixup restores its saved context first, so errors name the field that holds the reference.
void FileBuilder::ResolveAll() {
    for (auto& fixup : objectFixups_) {
        Restore(fixup.context);
        Target target = Lookup(fixup.value);
        if (target.object) fixup.assign(target.object);
    }
    for (auto& fixup : componentFixups_) {
        Restore(fixup.context);
        Target target = Lookup(fixup.value);
        if (target.component) {
            // An id that names a component directly has to fit; other components on the same
            // object are not tried.
            if (fixup.fits(target.component))
                fixup.assign(target.component);
            else
                Error("id \"" + IdKey(fixup.value["ref"]) + "\" names a component of another type");
        } else if (target.object) {
            // An object id stands for its first component that fits. A collider field given
            // {"ref": "door"} thus gets the first matching collider on that object.
            Component* found = nullptr;
            for (const auto& c : target.object->Components()) {
                if (fixup.fits(c.get())) {
                    found = c.get();
                    break;
                }
            }
            if (found)
                fixup.assign(found);
            else
                Error("\"" + target.object->Name() + "\" has no component of the wanted type");
        }
    }
    Restore({});
}

}  // namespace

// The folders are listed once, here, so a file added later is unknown to this library. With an
// error code passed in, a missing folder gives an empty listing instead of an exception.
ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
    project_ = ProjectSettings::Load(root_ / "project.json");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "scenes", ec)) {
        if (entry.path().extension() == ".json") sceneNames_.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting gives the scene list a stable order.
    std::sort(sceneNames_.begin(), sceneNames_.end());
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "prefabs", ec)) {
        if (entry.path().extension() == ".json") prefabNames_.insert(entry.path().stem().string());
    }
    if (sceneNames_.empty()) LogWarning("[Content] no scenes found under {}", (root_ / "scenes").string());
}

std::filesystem::path ContentLibrary::DefaultRoot() {
    return DefaultContentRoot();
}

// Allows 1 to 64 ASCII letters, digits, '-' and '_'. Dots and slashes are out, so a name like
// "../x" cannot lead to another folder when it is joined to a path.
bool ContentLibrary::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

bool ContentLibrary::HasScene(std::string_view name) const {
    return ValidName(name) && std::find(sceneNames_.begin(), sceneNames_.end(), name) != sceneNames_.end();
}

bool ContentLibrary::HasPrefab(std::string_view name) const {
    return ValidName(name) && prefabNames_.contains(std::string(name));
}

// The scene's own name selects the file, and it is checked against the known scenes before a path
// is made from it.
bool ContentLibrary::BuildScene(World& world, Scene& scene, std::vector<std::string>& errors) {
    if (!HasScene(scene.Name())) {
        errors.push_back("there is no scene named \"" + scene.Name() + "\"");
        return false;
    }
    return BuildSceneFile(world, root_ / "scenes" / (scene.Name() + ".json"), scene, errors);
}

// Takes any path, without the name check. On failure the objects built so far stay in `scene`,
// unlike BuildPrefab, which destroys its root.
bool ContentLibrary::BuildSceneFile(World& world, const std::filesystem::path& path, Scene& scene,
                                    std::vector<std::string>& errors) {
    Json json;
    if (!ReadJsonFile(path, json, errors)) return false;
    // Only errors added from here on count: a list that enters with 2 and leaves with 2 is a
    // success.
    size_t before = errors.size();
    FileBuilder builder(world, *this, path.string(), errors);
    if (!json.is_object()) {
        builder.Error("a scene file is an object with \"objects\"");
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "objects" && key != "settings" && key != "comment")
            builder.Error("unknown entry \"" + key + "\"");
    }
    if (json.contains("settings")) {
        if (json["settings"].is_object())
            scene.SetSettings(json["settings"]);
        else
            builder.Error("\"settings\" must be an object");
    }
    if (json.contains("objects") && json["objects"].is_array()) {
        for (const Json& desc : json["objects"]) builder.Build(desc, scene, nullptr);
    } else {
        builder.Error("a scene needs an \"objects\" array");
    }
    builder.ResolveAll();
    return errors.size() == before;
}

bool ContentLibrary::LoadScene(World& world, Scene& scene) {
    std::vector<std::string> errors;
    bool ok = BuildScene(world, scene, errors);
    for (const auto& e : errors) LogError("[Content] {}", e);
    return ok;
}

// Builds a template and leaves caching to Prefab. The template is all or nothing: a single error
// destroys it.
Object* ContentLibrary::BuildPrefab(World& world, const std::string& name, std::vector<std::string>& errors) {
    std::filesystem::path path = root_ / "prefabs" / (name + ".json");
    Json json;
    if (!ReadJsonFile(path, json, errors)) return nullptr;
    // Names stay in this set while their build is running. If A contains B and B contains A, the
    // second request for A finds its name here and stops the recursion.
    if (!prefabsLoading_.insert(name).second) {
        errors.push_back(path.string() + ": the prefab contains itself");
        return nullptr;
    }
    size_t before = errors.size();
    FileBuilder builder(world, *this, path.string(), errors);
    Object* root = builder.Build(json, world.TemplateScene(), nullptr);
    builder.ResolveAll();
    // Has to happen on failure as well, or the next attempt would be reported as a prefab
    // containing itself.
    prefabsLoading_.erase(name);
    if (errors.size() != before) {
        if (root) world.Destroy(root);
        return nullptr;
    }
    return root;
}

// Only successes are cached: a prefab that failed is read and logged again on the next call. An
// entry whose Ref has become empty is also built anew.
Object* ContentLibrary::Prefab(World& world, std::string_view name) {
    std::string key(name);
    if (auto it = prefabs_.find(key); it != prefabs_.end() && it->second) return it->second.Get();
    if (!HasPrefab(name)) {
        LogError("[Content] there is no prefab named \"{}\"", name);
        return nullptr;
    }
    std::vector<std::string> errors;
    Object* root = BuildPrefab(world, key, errors);
    for (const auto& e : errors) LogError("[Content] {}", e);
    if (root) prefabs_[key] = root;
    return root;
}

// The copy is renamed after the template, so it carries the prefab's name whatever Instantiate
// called it.
Object* ContentLibrary::InstantiatePrefab(World& world, std::string_view name, Object* parent) {
    Object* prefab = Prefab(world, name);
    if (!prefab) return nullptr;
    Object* copy = world.Instantiate(*prefab, parent);
    if (copy) copy->SetName(prefab->Name());
    return copy;
}

Object* ContentLibrary::InstantiatePrefab(World& world, std::string_view name, const glm::vec3& position,
                                          const glm::quat& rotation, Object* parent) {
    Object* prefab = Prefab(world, name);
    if (!prefab) return nullptr;
    Object* copy = world.Instantiate(*prefab, position, rotation, parent);
    if (copy) copy->SetName(prefab->Name());
    return copy;
}

// The name of the parent folder decides how the file is read. `root` supplies the project settings
// and any prefabs it uses. The world dies on return, and only the error texts outlive it.
std::vector<std::string> ContentLibrary::ValidateFile(const std::filesystem::path& root,
                                                      const std::filesystem::path& file) {
    World world;
    auto* library = world.AddSystem<ContentLibrary>(root);
    std::vector<std::string> errors;
    if (file.parent_path().filename() == "prefabs") {
        // Only the file's stem is passed on, so what gets read is that name under root's own
        // "prefabs" folder.
        library->BuildPrefab(world, file.stem().string(), errors);
    } else {
        // Into the template scene, where nothing wakes.
        library->BuildSceneFile(world, file, world.TemplateScene(), errors);
    }
    return errors;
}

// Each file gets a world of its own, so no prefab cached for one hides a problem from the next. A
// broken prefab shows up in detail under its own file and as "failed to load" in each file that
// uses it directly.
std::vector<std::string> ContentLibrary::ValidateAll(const std::filesystem::path& root) {
    std::vector<std::string> errors;
    std::error_code ec;
    for (const char* folder : {"scenes", "prefabs"}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Sorted so that errors come out in the same order on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto found = ValidateFile(root, file);
            errors.insert(errors.end(), found.begin(), found.end());
        }
    }
    return errors;
}

}  // namespace engine
