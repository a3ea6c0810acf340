#pragma once
// The base of every numbered sender: a switch, a volume, a timer, a counter or an enemy's death
// sends a trigger message to a list of scene objects, each entry with its own id.
//
//   auto* trigger = object->AddComponent<TavoTriggerMessageRelay>();
//   trigger->target = {door, platform};
//   trigger->targetID = {3, 7};
//   trigger->StartTriggerSend("OnActivate");   // the door gets ("OnActivate", 3) at once,
//                                              // the platform ("OnActivate", 7) on a later frame
//
// A send is a routine owned by the sending component: it serves the targets in order, waiting
// `delayBetweenTargets` seconds of game time after each one (also after an empty entry and after
// the last), and stops early when the sender's object is deactivated or destroyed. Several sends of
// one trigger may run at once; they share the serving order, so a later shuffle reorders what an
// earlier send has still to serve. Targets need not answer: a trigger message never requires a
// receiver.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TavoGenericTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoGenericTrigger, engine::Component)
  public:
    /// Receivers, served in list order unless `randomOrder`. Empty or destroyed entries are skipped.
    std::vector<engine::Ref<engine::Object>> target;
    /// Entry i is the id sent to entry i of `target`. A target without an id is skipped (and reported).
    std::vector<int32_t> targetID;
    /// Seconds of game time to wait after each target before the next; 0 still serves the next one
    /// on a later frame, so a long list never floods one frame.
    float delayBetweenTargets = 0.0f;
    /// Serve the targets in a fresh random order on every send.
    bool randomOrder = false;

    /// Builds the serving order 0..n-1 for the current target list.
    virtual void InitIndices();
    /// The send routine for the message `functionCall`; start it on this component (StartTriggerSend
    /// does both). Its first step runs inside StartRoutine, so the first target is served at once.
    virtual engine::Routine SendTriggerMessage(std::string functionCall);
    /// Shuffles the stored serving order in place (successive shuffles compose), from the world's
    /// seeded generator.
    virtual void ShuffleIndices();

    /// Starts one send of `message` owned by this component; 0 when nothing is left running.
    engine::RoutineId StartTriggerSend(std::string_view message);

    /// The order in which the targets are served, as last built or shuffled.
    const std::vector<int32_t>& Indices() const { return indices; }

    static void Describe(engine::TypeBuilder<TavoGenericTrigger>& t);

  private:
    void ReportMissingId(size_t entry);

    std::vector<int32_t> indices;
    bool initIndicesDone = false;
    bool reportedMissingId_ = false;
};

}  // namespace game
