/*
 * Turns mesh names into shared meshes, building primitives in code and loading glTF models from
 * disk. A name with the primitive prefix goes to a cache that owns its meshes; other names are
 * resolved to a path under the root and go to a cache of weak references. MeshRef reaches both
 * through MeshLibrary::Get, either by name from code or when a field is read from JSON.
 */
#include "engine/render/MeshLibrary.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {
namespace {

constexpr std::string_view kPrimitivePrefix = "primitive:";

// Primitives stay for the whole run (they are tiny); models are kept while something uses them.
std::unordered_map<std::string, std::shared_ptr<const Mesh>>& Primitives() {
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> cache;
    return cache;
}
// An entry can outlive its mesh: Get reloads over an expired one, and Trim erases those left
// behind.
std::unordered_map<std::string, std::weak_ptr<const Mesh>>& Models() {
    static std::unordered_map<std::string, std::weak_ptr<const Mesh>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name, std::string* error) {
    return Get(name, AssetRoot(), error);
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name, const std::filesystem::path& root,
                                             std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<const Mesh> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (name.starts_with(kPrimitivePrefix)) {
        std::string key(name);
        auto& cache = Primitives();
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        MeshData data;
        if (!primitives::Build(name.substr(kPrimitivePrefix.size()), data)) {
            std::string known;
            for (auto n : primitives::Names()) known += (known.empty() ? "" : ", ") + std::string(n);
            return fail("unknown primitive \"" + key + "\" (known: " + known + ")");
        }
        // The mesh is named with its prefix, so Write gives back a name that Read accepts.
        auto mesh = std::make_shared<const Mesh>(key, std::move(data));
        cache.emplace(key, mesh);
        return mesh;
    }
    auto path = ResolveAsset(root, name);
    if (!path)
        return fail("mesh \"" + std::string(name) + "\" must be \"primitive:NAME\" or a path inside content");
    auto extension = path->extension();
    if (extension != ".gltf" && extension != ".glb")
        return fail("mesh \"" + std::string(name) + "\" is neither a primitive nor a .gltf/.glb model");
    // Keyed by resolved path and not by name, because the same name under another root is a
    // different file.
    const std::string key = path->string();
    auto& cache = Models();
    if (auto it = cache.find(key); it != cache.end()) {
        // lock() takes ownership in the same step as the test, so the mesh cannot be freed before
        // it is returned.
        if (auto live = it->second.lock()) return live;
    }
    MeshData data;
    std::string loadError;
    if (!LoadGltf(*path, data, loadError)) return fail("cannot load " + key + ": " + loadError);
    auto mesh = std::make_shared<const Mesh>(std::string(name), std::move(data));
    // Assignment matters here: emplace would keep an expired entry already stored under this key,
    // and each later Get would load the file again.
    cache[key] = mesh;
    return mesh;
}

void MeshLibrary::Trim() {
    std::erase_if(Models(), [](const auto& entry) { return entry.second.expired(); });
}

MeshRef MeshRef::Named(std::string_view name) {
    std::string error;
    auto mesh = MeshLibrary::Get(name, &error);
    if (!mesh) LogError("[Render] {}", error);
    return MeshRef(std::move(mesh));
}

// Null clears the reference. A wrong type or a mesh that fails to load reports an error and leaves
// `out` as it was.
void FieldTraits<MeshRef>::Read(const Json& v, MeshRef& out, FieldReader& r) {
    if (v.is_null()) {
        out = MeshRef();
        return;
    }
    if (!v.is_string()) {
        detail::ReadError(r, "a mesh name (\"primitive:box\" or \"models/NAME.gltf\")", v);
        return;
    }
    std::string error;
    // The root comes from the reader's world, unlike Named, which uses the default root.
    auto mesh = MeshLibrary::Get(v.get<std::string>(), AssetRootFor(r.GetWorld()), &error);
    if (!mesh) {
        r.Error(error);
        return;
    }
    out = MeshRef(std::move(mesh));
}

Json FieldTraits<MeshRef>::Write(const MeshRef& v) {
    // An empty reference is written as null, which Read turns back into an empty one.
    if (!v) return nullptr;
    return v->Name();
}

}  // namespace engine
