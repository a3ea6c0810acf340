#pragma once
// Puts one object, picked at random from a list of templates, into the level as it starts: a
// different bush, crate or flower each time. An empty list or an empty entry spawns nothing. Draws
// from the world's seeded generator.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TavoRandomSpawn : public engine::Component {
    ENGINE_COMPONENT(TavoRandomSpawn, engine::Component)
  public:
    /// The templates picked from, each equally likely.
    std::vector<engine::Ref<engine::Object>> objectsArray;
    /// Where the copy goes and what it is parented to; its own object when unset.
    engine::Ref<engine::Object> parentObject;

    void OnCreate() override;

    /// The copy made, if any.
    engine::Object* Spawned() const { return spawned_.Get(); }

    static void Describe(engine::TypeBuilder<TavoRandomSpawn>& t) {
        t.Field("objectsArray", &TavoRandomSpawn::objectsArray);
        t.Field("parentObject", &TavoRandomSpawn::parentObject);
    }

  private:
    engine::Ref<engine::Object> spawned_;
};

}  // namespace game
