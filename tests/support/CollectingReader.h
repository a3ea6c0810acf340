#pragma once
// A content field reader for tests: collects the errors a field read reports, and resolves
// {"ref": "name"} references against a table of objects (anything else stays empty), as the content
// loader does with a file's ids.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tavo::test {

class CollectingReader : public engine::FieldReader {
  public:
    explicit CollectingReader(engine::World& world) : world_(world) {}

    engine::World& GetWorld() override { return world_; }
    void Error(const std::string& message) override { errors.push_back(message); }
    void ResolveObject(const engine::Json& value, std::function<void(engine::Object*)> assign) override {
        if (engine::Object* o = Named(value)) assign(o);
    }
    void ResolveComponent(const engine::Json& value, std::function<bool(engine::Component*)> fits,
                          std::function<void(engine::Component*)> assign) override {
        engine::Object* o = Named(value);
        if (!o) return;
        for (const auto& c : o->Components()) {
            if (fits(c.get())) {
                assign(c.get());
                return;
            }
        }
        Error("no fitting component");
    }

    std::map<std::string, engine::Object*> ids;
    std::vector<std::string> errors;

  private:
    engine::Object* Named(const engine::Json& value) {
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) return nullptr;
        auto found = ids.find(value["ref"].get<std::string>());
        if (found != ids.end()) return found->second;
        Error("no object with id " + value["ref"].dump());
        return nullptr;
    }

    engine::World& world_;
};

}  // namespace tavo::test
