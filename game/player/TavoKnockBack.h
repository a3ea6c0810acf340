#pragma once
// A marker: objects carrying it are ones that knock the heroine back (level code looks for it).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoKnockBack : public engine::Component {
    ENGINE_COMPONENT(TavoKnockBack, engine::Component)
  public:
    static void Describe(engine::TypeBuilder<TavoKnockBack>&) {}
};

}  // namespace game
