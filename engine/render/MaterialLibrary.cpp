/*
 * Hands out materials by name from one map for the whole process, so everyone who asks for a name
 * shares one object and sees changes to it. Get reads the JSON file on the first request; Create
 * adds a default material without touching the disk. The field traits turn a JSON name into a
 * shared reference and an inline object into a private one.
 */
#include "engine/render/MaterialLibrary.h"

#include <fmt/format.h>

#include <fstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Material>>& Shared() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}

// Slashes are not in the allowed set, so a name can't lead into another folder. The two dot names
// pass the character test and need their own check.
bool ValidMaterialName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == ' ' || c == '.';
        if (!ok) return false;
    }
    return name != "." && name != "..";
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name, std::string* error) {
    return Get(name, AssetRoot(), error);
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name, const std::filesystem::path& root,
                                               std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<Material> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    auto& shared = Shared();
    // Looked up before the name is checked, so a material made by Create is found even if its name
    // could not be a file.
    if (auto it = shared.find(std::string(name)); it != shared.end()) return it->second;
    if (!ValidMaterialName(name)) return fail(fmt::format("\"{}\" is not a material name", name));
    std::filesystem::path file = root / "materials" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) return fail(fmt::format("no material \"{}\" ({})", name, file.string()));
    // The false turns exceptions off; bad input comes back as a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return fail(file.string() + " is not valid JSON");
    auto material = std::make_shared<Material>(std::string(name));
    std::string readError;
    if (!material->Read(json, readError, root)) return fail(file.string() + ": " + readError);
    // Stored only after a successful read, so a failed name is tried again on the next call.
    shared.emplace(std::string(name), material);
    return material;
}

std::shared_ptr<Material> MaterialLibrary::Create(std::string_view name) {
    auto& shared = Shared();
    // Inserts an empty pointer, filled just below. A name that already exists returns its material
    // unchanged.
    auto [it, inserted] = shared.try_emplace(std::string(name));
    if (inserted) it->second = std::make_shared<Material>(std::string(name));
    return it->second;
}

// Drops only the map's own references: a material still held elsewhere lives on, but the next Get
// for its name loads a separate object.
void MaterialLibrary::Clear() {
    Shared().clear();
}

MaterialRef MaterialRef::Named(std::string_view name) {
    std::string error;
    auto material = MaterialLibrary::Get(name, &error);
    if (!material) LogError("[Render] {}", error);
    return {std::move(material), true};
}

// On an error `out` keeps its former value; only null resets it.
void FieldTraits<MaterialRef>::Read(const Json& v, MaterialRef& out, FieldReader& r) {
    if (v.is_null()) {
        out = MaterialRef();
    } else if (v.is_string()) {
        std::string error;
        auto material = MaterialLibrary::Get(v.get<std::string>(), AssetRootFor(r.GetWorld()), &error);
        if (!material) {
            r.Error(error);
            return;
        }
        out = MaterialRef(std::move(material), true);
    } else if (v.is_object()) {
        auto material = std::make_shared<Material>();
        std::string error;
        if (!material->Read(v, error, AssetRootFor(r.GetWorld()))) {
            r.Error(error);
            return;
        }
        // Marked as not shared, so Write puts out the whole object and not a name.
        out = MaterialRef(std::move(material), false);
    } else {
        detail::ReadError(r, "a material name or an inline material object", v);
    }
}

Json FieldTraits<MaterialRef>::Write(const MaterialRef& v) {
    if (!v) return nullptr;
    // Only the name is saved, so changes made to a shared material at run time are not part of the
    // output.
    if (v.IsShared()) return v->name;
    return v->Write();
}

}  // namespace engine
