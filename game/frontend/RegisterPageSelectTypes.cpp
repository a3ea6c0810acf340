/*
 * Hands the component classes of the page-based level select to the engine's type registry,
 * separately from the list in RegisterFrontendTypes.
 */
#include "game/frontend/RegisterPageSelectTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/TavoLevelChip.h"
#include "game/frontend/TavoLevelSelectScreen.h"
#include "game/frontend/TavoSelectedLevelPanel.h"
#include "game/frontend/TavoSpecialLevelPanel.h"
#include "game/frontend/TavoSpecialWorldButton.h"
#include "game/frontend/TavoWorldPagesHandler.h"
#include "game/frontend/TavoWorldPanel.h"

namespace game {

// A new component needs its header included above as well as a line here, since Ensure takes the
// class as a template argument.
void RegisterPageSelectTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Ensure<TavoLevelChip>();
    TypeRegistry::Ensure<TavoLevelSelectScreen>();
    TypeRegistry::Ensure<TavoSelectedLevelPanel>();
    TypeRegistry::Ensure<TavoWorldPagesHandler>();
    TypeRegistry::Ensure<TavoWorldPanel>();
    TypeRegistry::Ensure<TavoSpecialWorldButton>();
    TypeRegistry::Ensure<TavoSpecialLevelPanel>();
}

}  // namespace game
