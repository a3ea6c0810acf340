// Every component type the game registers, engine and game alike, writes each of its fields to
// content JSON and reads it back unchanged: what a saved or tooled scene writes, a load gets back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/main/GameSetup.h"
#include "tests/support/CollectingReader.h"

namespace game::test {
namespace {

using engine::FieldInfo;
using engine::FieldKind;
using engine::Json;

// Numbers compare within float precision: written floats come back through float.
bool Near(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !Near(value, b[key])) return false;
        return true;
    }
    return a == b;
}

// A value unlike the defaults for each plain kind, so the trip carries something.
Json Sample(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return true;
        case FieldKind::Int:
            return 1;
        case FieldKind::Float:
            return 0.375;
        case FieldKind::String:
            return "probe";
        case FieldKind::Vec2:
            return Json::array({0.25, -0.5});
        case FieldKind::Vec3:
            return Json::array({0.25, -0.5, 2.0});
        case FieldKind::Vec4:
            return Json::array({0.25, 0.5, 0.75, 1.0});
        case FieldKind::Quat:
            return Json::array({10.0, 20.0, 30.0});
        case FieldKind::Other:
            break;
    }
    return nullptr;
}

Json Written(const FieldInfo& field, engine::Component* owner) {
    return engine::WriteFieldValue(field, field.address(owner));
}

TEST(Registry, EveryFieldOfEveryTypeReadsBackWhatItWrote) {
    RegisterGameTypes();
    engine::World world;
    // Switched off, so no component's callbacks run: only the fields are under test.
    engine::Object* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    tavo::test::CollectingReader reader(world);
    int checked = 0;
    for (const auto& type : engine::TypeRegistry::Get().All()) {
        if (!type->create) continue;
        engine::Component* original = holder->AddComponent(*type);
        engine::Component* copy = holder->AddComponent(*type);
        ASSERT_NE(original, nullptr) << type->name;
        for (const FieldInfo& field : type->fields) {
            SCOPED_TRACE(type->name + "." + field.name);
            reader.errors.clear();
            if (Json sample = Sample(field.kind); !sample.is_null())
                field.read(field.address(original), sample, reader);
            Json written = Written(field, original);
            field.read(field.address(copy), written, reader);
            EXPECT_TRUE(reader.errors.empty()) << written.dump() << ": " << reader.errors.front();
            Json again = Written(field, copy);
            EXPECT_TRUE(Near(again, written)) << written.dump() << " came back as " << again.dump();
            ++checked;
        }
    }
    EXPECT_GT(checked, 200) << "the game's types were not all registered";
}

}  // namespace
}  // namespace game::test
