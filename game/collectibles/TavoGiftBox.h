#pragma once
// A breakable box with a prize inside: it opens when something explodes against it or the heroine
// breaks it ("OpenGiftBox", sent by her world interaction when she lands on it or stomps a rock
// block): the prize is freed where it stands, the open effect plays and the box is gone. It opens
// once, prize or no prize.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoGiftBox : public engine::Component {
    ENGINE_COMPONENT(TavoGiftBox, engine::Component)
  public:
    /// Named effect played at the box as it opens; empty for none.
    std::string openEffect = "GiftOpenEffect";
    /// The prize, hidden inside until the box opens; optional.
    engine::Ref<engine::Object> reward;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OpenGiftBox();
    bool IsOpened() const { return opened_; }

    static void Describe(engine::TypeBuilder<TavoGiftBox>& t);

  private:
    bool opened_ = false;
};

}  // namespace game
