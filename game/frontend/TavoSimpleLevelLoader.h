#pragma once
// A plain scene load for a button: LoadScene(name) replaces the current scene. Only names of
// scenes that exist load; anything else is logged and ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSimpleLevelLoader : public engine::Component {
    ENGINE_COMPONENT(TavoSimpleLevelLoader, engine::Component)
  public:
    void LoadScene(std::string sceneName);
    static void Describe(engine::TypeBuilder<TavoSimpleLevelLoader>& t) {
        t.Message("LoadScene", &TavoSimpleLevelLoader::LoadScene);
    }
};

}  // namespace game
