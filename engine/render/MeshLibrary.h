#pragma once
// Meshes by name, loaded once and shared: "primitive:box" (see MeshPrimitives.h for the list) and
// glTF files relative to the content folder ("models/tree.gltf", "models/rock.glb").
// A MeshRef is what components hold; in content it is written as that name: "mesh": "primitive:box".
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
  public:
    // Null with `error` set for an unknown primitive or an unreadable model. Models are looked up
    // under `root` (AssetRoot() when omitted).
    static std::shared_ptr<const Mesh> Get(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<const Mesh> Get(std::string_view name, const std::filesystem::path& root,
                                           std::string* error = nullptr);
    // Drops cached models that nothing uses any more.
    static void Trim();
};

class MeshRef {
  public:
    MeshRef() = default;
    MeshRef(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}  // NOLINT: implicit on purpose
    // By library name; empty (and logged) when the name does not load.
    static MeshRef Named(std::string_view name);

    const Mesh* Get() const { return mesh_.get(); }
    const Mesh* operator->() const { return mesh_.get(); }
    const Mesh& operator*() const { return *mesh_; }
    explicit operator bool() const { return mesh_ != nullptr; }
    const std::shared_ptr<const Mesh>& Shared() const { return mesh_; }
    std::string Name() const { return mesh_ ? mesh_->Name() : std::string(); }

  private:
    std::shared_ptr<const Mesh> mesh_;
};

template <>
struct FieldTraits<MeshRef> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, MeshRef& out, FieldReader& r);
    static Json Write(const MeshRef& v);
    static void Copy(const MeshRef& source, MeshRef& destination, const CloneMap&) { destination = source; }
};

}  // namespace engine
