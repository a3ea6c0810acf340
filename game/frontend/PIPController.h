#pragma once
// What the level select's two pip rows share: each pip finds the carousel and its catalogue when it
// is created, and pulses while what it stands for holds a new stage. The stage pips and the world
// pips build on it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace game {

class LevelSelectUIController;

class PIPController : public engine::Component {
    ENGINE_COMPONENT(PIPController, engine::Component)
  public:
    LevelAssetDataHandle m_LevelData;
    engine::Ref<LevelSelectUIController> m_LevelSelectController;
    /// Seconds of one pulse while the pip's stage or world is new.
    float m_AnimationDuration = 1.0f;
    /// Scale over one pulse, on 0..1.
    engine::Curve m_SizeCurve;
    float m_CurrentSize = 1.0f;
    float m_AnimationTime = 0.0f;
    std::string m_LevelName;
    std::vector<int32_t> m_Stars;
    bool m_IsNew = false;

    /// Shows the pip's stage or world as the slot holds it.
    virtual void UpdatePIPState() = 0;
    /// Marks the pip as the one the carousel stands on.
    virtual void IsSelected(bool selected) = 0;

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<PIPController>& t);

  protected:
    // `pulsePeak`: the scale at the middle of a pulse; a pulse always grows the pip's height, and
    // its width too when `pulseWidth`.
    PIPController(float pulsePeak, bool pulseWidth);

  private:
    bool pulseWidth_;
};

}  // namespace game
