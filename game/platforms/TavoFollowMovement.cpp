/*
 * Keeps the leader's recent poses in a ring. Each physics step overwrites the oldest with the
 * current one, then moves this object to the oldest that remains.
 */
#include "game/platforms/TavoFollowMovement.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/platforms/KinematicMove.h"

namespace game {

void TavoFollowMovement::OnFirstFrame() {
    body_ = GetComponent<engine::Rigidbody>();
    engine::Object* leader = leaderTransform.Get();
    const engine::Transform& from = leader ? leader->GetTransform() : GetTransform();
    // Filling every slot with the starting pose gives the first steps something valid to read; the
    // follower waits there until recorded poses come round.
    history_.assign(static_cast<size_t>(std::max(1, sampleLag)), {from.Position(), from.Rotation()});
    oldest_ = 0;
}

void TavoFollowMovement::OnPhysicsStep() {
    engine::Object* leader = leaderTransform.Get();
    if (!leader || history_.empty()) return;
    // The oldest pose makes way for the newest; the next oldest is where it goes.
    history_[oldest_] = {leader->GetTransform().Position(), leader->GetTransform().Rotation()};
    // With a lag of 3, slot 0 is written and slot 1 read, two steps old. With a lag of 1 the index
    // wraps to the pose just written.
    oldest_ = (oldest_ + 1) % history_.size();
    const Pose& pose = history_[oldest_];
    engine::Rigidbody* body = body_.Get();
    MoveWorldPosition(GetTransform(), body, pose.position);
    if (!applyRotation) return;
    if (body && body->isKinematic) {
        body->MoveRotation(pose.rotation);
    } else {
        GetTransform().SetRotation(pose.rotation);
    }
}

void TavoFollowMovement::Describe(engine::TypeBuilder<TavoFollowMovement>& t) {
    t.Field("leaderTransform", &TavoFollowMovement::leaderTransform);
    t.Field("sampleLag", &TavoFollowMovement::sampleLag);
    t.Field("applyRotation", &TavoFollowMovement::applyRotation);
}

}  // namespace game
