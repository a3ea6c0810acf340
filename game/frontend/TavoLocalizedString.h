#pragma once
// On a static text label: the label's own text is a key, replaced by its translation when the
// label is created. A rich label also takes the language's font, once a language is loaded; a
// plain label is translated whatever is loaded (so an untranslated key shows as "key*").
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoLocalizedString : public engine::Component {
    ENGINE_COMPONENT(TavoLocalizedString, engine::Component)
  public:
    void OnCreate() override;
    static void Describe(engine::TypeBuilder<TavoLocalizedString>&) {}
};

}  // namespace game
