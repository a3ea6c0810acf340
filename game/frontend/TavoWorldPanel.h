#pragma once
// One world's page of the page-based level select: it counts the stars its chips report
// ("AddStar") into the world's total, and when any control on it is selected it asks the pages
// above it to bring it into view.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoWorldPanel : public engine::Component {
    ENGINE_COMPONENT(TavoWorldPanel, engine::Component)
  public:
    /// World number, 1 to 5.
    int32_t worldIndex = 1;

    void AddStar();
    void FlipToThisPage();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<TavoWorldPanel>& t);

  private:
    bool ValidWorld() const;
};

}  // namespace game
