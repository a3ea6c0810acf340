#include "game/triggers/TavoGenericTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void TavoGenericTrigger::InitIndices() {
    initIndicesDone = true;
    indices.resize(target.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int32_t>(i);
}

void TavoGenericTrigger::ShuffleIndices() {
    const int n = static_cast<int>(indices.size());
    engine::Random& random = GetWorld().GetRandom();
    for (int i = 0; i < n; ++i) {
        const int j = random.Range(i, n);  // i..n-1
        std::swap(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(j)]);
    }
}

engine::Routine TavoGenericTrigger::SendTriggerMessage(std::string functionCall) {
    // A target list changed since the order was built would leave entries unserved or out of range.
    if (!initIndicesDone || indices.size() != target.size()) InitIndices();
    if (randomOrder) ShuffleIndices();
    const size_t n = target.size();
    for (size_t k = 0; k < n; ++k) {
        // Re-checked on every entry: the lists are level data and may change while this waits.
        if (k < indices.size()) {
            const auto t = static_cast<size_t>(indices[k]);
            engine::Object* receiver = t < target.size() ? target[t].Get() : nullptr;
            if (receiver && t < targetID.size()) {
                engine::SendMessage(receiver, functionCall, engine::MessageArg(targetID[t]));
            } else if (receiver) {
                ReportMissingId(t);
            }
        }
        co_await engine::WaitSeconds(delayBetweenTargets);
    }
}

engine::RoutineId TavoGenericTrigger::StartTriggerSend(std::string_view message) {
    return StartRoutine(SendTriggerMessage(std::string(message)), "SendTriggerMessage");
}

void TavoGenericTrigger::ReportMissingId(size_t entry) {
    // Once per trigger: a volume's stay message would otherwise repeat it every physics step.
    if (reportedMissingId_) return;
    reportedMissingId_ = true;
    engine::LogError(
        "[Triggers] {} ({}): target {} has no entry in targetID ({} ids for {} targets); skipped",
        GetObject().Name(), Type().name, entry, targetID.size(), target.size());
}

void TavoGenericTrigger::Describe(engine::TypeBuilder<TavoGenericTrigger>& t) {
    t.Field("target", &TavoGenericTrigger::target);
    t.Field("targetID", &TavoGenericTrigger::targetID);
    t.Field("delayBetweenTargets", &TavoGenericTrigger::delayBetweenTargets);
    t.Field("randomOrder", &TavoGenericTrigger::randomOrder);
    t.Message("InitIndices", &TavoGenericTrigger::InitIndices);
    t.Message("SendTriggerMessage", &TavoGenericTrigger::SendTriggerMessage);
    t.Message("ShuffleIndices", &TavoGenericTrigger::ShuffleIndices);
}

}  // namespace game
