#pragma once
// Shared materials, one object per name for the whole run: content/materials/NAME.json, or made
// by code with Create. Every renderer naming "Secret" holds the same Material, so setting its
// "_fade" changes them all, and the value lasts across scene loads like any other asset.
//
// A MaterialRef is what components hold. In content it is a name ("material": "Secret") for the
// shared one, or an object ("material": {"color": "#ff8800"}) for a material of that component
// alone (copies made by Instantiate share it, as prefab instances do).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
  public:
    // The shared material of that name, loaded from root/materials/NAME.json on first use.
    // Null with `error` set when there is no such file or it does not read.
    static std::shared_ptr<Material> Get(std::string_view name, std::string* error = nullptr);
    static std::shared_ptr<Material> Get(std::string_view name, const std::filesystem::path& root,
                                         std::string* error = nullptr);
    // A shared material made by code (replaces nothing: an existing one of that name is returned).
    static std::shared_ptr<Material> Create(std::string_view name);
    // Forgets every shared material (tests; a content reload).
    static void Clear();
};

class MaterialRef {
  public:
    MaterialRef() = default;
    MaterialRef(std::shared_ptr<Material> material, bool shared = false)  // NOLINT: implicit on purpose
        : material_(std::move(material)), shared_(shared) {}
    static MaterialRef Named(std::string_view name);  // empty (and logged) when missing
    static MaterialRef Inline(const Material& material) {
        return {std::make_shared<Material>(material), false};
    }

    Material* Get() const { return material_.get(); }
    Material* operator->() const { return material_.get(); }
    Material& operator*() const { return *material_; }
    explicit operator bool() const { return material_ != nullptr; }
    bool IsShared() const { return shared_; }

  private:
    std::shared_ptr<Material> material_;
    bool shared_ = false;
};

template <>
struct FieldTraits<MaterialRef> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, MaterialRef& out, FieldReader& r);
    static Json Write(const MaterialRef& v);
    static void Copy(const MaterialRef& source, MaterialRef& destination, const CloneMap&) {
        destination = source;
    }
};

}  // namespace engine
