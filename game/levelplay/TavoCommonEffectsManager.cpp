#include "game/levelplay/TavoCommonEffectsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

TavoCommonEffectsManager* TavoCommonEffectsManager::Find(engine::World& world) {
    engine::Object* object = world.Find("RequiredLevelObjects/CommonEffects");
    if (!object) object = world.Find("CommonEffects");
    return object ? object->GetComponent<TavoCommonEffectsManager>() : nullptr;
}

void TavoCommonEffectsManager::Describe(engine::TypeBuilder<TavoCommonEffectsManager>& t) {
    t.Field("effectsNew", &TavoCommonEffectsManager::effectsNew);
    // Level objects play effects from their own first frame: the pool is ready before theirs.
    t.ExecutionOrder(-100);
}

void TavoCommonEffectsManager::OnFirstFrame() {
    BuildPool();
}

void TavoCommonEffectsManager::BuildPool() {
    size_t entries = effectsNew.size();
    effectsDictionary.clear();
    effectsPool.clear();
    effectsPoolIndex.assign(entries, 0);
    currentEffectInstance.assign(entries, 0);
    copyCount_.assign(entries, 0);

    int copies = 0;
    for (size_t i = 0; i < entries; ++i) {
        effectsPoolIndex[i] = copies;
        engine::Object* effectTemplate = effectsNew[i].object.Get();
        if (!effectTemplate) {
            engine::LogError("[CommonEffects] {}: effect entry {} has no object to copy", GetObject().Name(),
                             i);
            continue;
        }
        effectsDictionary[effectTemplate->Name()] = static_cast<int>(i);
        int count = std::max(1, effectsNew[i].maxInstances);
        for (int k = 0; k < count; ++k) effectsPool.emplace_back(MakeCopy(*effectTemplate));
        copyCount_[i] = count;
        copies += count;
    }
    poolBuilt_ = true;
}

engine::Object* TavoCommonEffectsManager::MakeCopy(engine::Object& effectTemplate) {
    engine::Object* copy = GetWorld().Instantiate(effectTemplate, glm::vec3(0.0f),
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetObject());
    if (!copy) return nullptr;
    // Callers play effects by the template's name, so the copy carries it unchanged.
    copy->SetName(effectTemplate.Name());
    // Every copy is enabled once as it is made, even from a template that is switched off, so
    // behaviours on it always see that first enabling before any play.
    if (!copy->ActiveSelf()) copy->SetActive(true);
    copy->SetActive(false);
    return copy;
}

engine::Object* TavoCommonEffectsManager::PlayEffectAtLocation(std::string_view effectName,
                                                               const glm::vec3& effectPosition,
                                                               const glm::quat& effectRotation) {
    auto found = effectName.empty() ? effectsDictionary.end() : effectsDictionary.find(effectName);
    if (found == effectsDictionary.end()) {
        engine::LogError("{}PlayEffectAtLocation can not play effect{}", GetObject().Name(), effectName);
        return nullptr;
    }
    size_t entry = static_cast<size_t>(found->second);
    int count = copyCount_[entry];
    size_t slot = static_cast<size_t>(effectsPoolIndex[entry] + currentEffectInstance[entry] % count);
    currentEffectInstance[entry] += 1;
    engine::Object* copy = effectsPool[slot].Get();
    if (!copy) return nullptr;  // an effect that destroyed itself stays gone
    copy->GetTransform().SetPositionAndRotation(effectPosition, effectRotation);
    copy->SetActive(false);
    copy->SetActive(true);
    return copy;
}

}  // namespace game
