/*
 * Keeps the program's one table of component types and answers lookups in it. Entries are added
 * and not removed, and each is its own allocation, so TypeInfo pointers, base links among them,
 * stay valid while the table grows.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, const TypeInfo* base, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->base = base;
    info->type = type;
    // Copied by value, so the base must be fully described before a derived type is added; what
    // the base gains later does not reach it.
    if (base) {
        info->fields = base->fields;
        info->messages = base->messages;
        info->executionOrder = base->executionOrder;
    }
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name == name) return type.get();
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(NameId message) const {
    for (const auto& m : messages) {
        if (m.name == message) return &m;
    }
    return nullptr;
}

// Compares addresses along the base chain, starting with the type itself, so a type counts as its
// own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
