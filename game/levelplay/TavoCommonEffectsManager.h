#pragma once
// The level's named visual effects, played from a pool of ready-made copies. It sits on
// "CommonEffects" under "RequiredLevelObjects". On its first frame it makes `maxInstances` copies of
// every catalogue entry, named exactly as the entry's template, parented under its own object and
// switched off; playing an effect moves the entry's oldest copy into place and switches it off and
// on again, restarting whatever it shows.
//
//   TavoCommonEffectsManager::Find(world)->PlayEffectAtLocation("Coin_PickUp_Effect", position,
//                                                             glm::quat(1, 0, 0, 0));
//
// Copies are enabled once as the pool is made (and straight away switched off): behaviours on an
// effect object that award something on enable (coins, lives) must treat that first enabling as
// the pool's, not as a play.
//
// In content:
//   {"type": "TavoCommonEffectsManager",
//    "effectsNew": [{"object": {"prefab": "Coin_PickUp_Effect"}, "maxInstances": 8}, ...]}
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// One effect of the catalogue.
struct EffectsList {
    /// The template copied into the pool (a prefab or a scene object); its name is the effect's name.
    engine::Ref<engine::Object> object;
    /// Copies kept, and so how many of this effect can show at once; the oldest is reused when all
    /// are showing. Fewer than 1 counts as 1. More costs memory and set-up time at level start.
    int32_t maxInstances = 1;

    static void DescribeFields(engine::StructFields<EffectsList>& f) {
        f.Field("object", &EffectsList::object);
        f.Field("maxInstances", &EffectsList::maxInstances);
    }
};

class TavoCommonEffectsManager : public engine::Component {
    ENGINE_COMPONENT(TavoCommonEffectsManager, engine::Component)
  public:
    /// The level's effect catalogue.
    std::vector<EffectsList> effectsNew;

    // The pool, built on the first frame.
    /// Effect name to its entry in `effectsNew`; a later entry of the same name wins.
    std::map<std::string, int, std::less<>> effectsDictionary;
    /// Every copy, entry by entry.
    std::vector<engine::Ref<engine::Object>> effectsPool;
    /// Per entry, where its copies start in `effectsPool`.
    std::vector<int> effectsPoolIndex;
    /// Per entry, how many times it has been played.
    std::vector<int> currentEffectInstance;

    /// The level's manager, on "RequiredLevelObjects/CommonEffects" (or a root "CommonEffects");
    /// nullptr when the scene has none.
    static TavoCommonEffectsManager* Find(engine::World& world);

    /// Plays the named effect at a world position and rotation and returns the copy used. An empty
    /// name or one the catalogue lacks (or any name before the pool is built) is logged as an error
    /// and plays nothing.
    engine::Object* PlayEffectAtLocation(std::string_view effectName, const glm::vec3& effectPosition,
                                         const glm::quat& effectRotation);

    /// Whether the pool has been built.
    bool IsPoolBuilt() const { return poolBuilt_; }

    static void Describe(engine::TypeBuilder<TavoCommonEffectsManager>& t);

    void OnFirstFrame() override;

  private:
    void BuildPool();
    engine::Object* MakeCopy(engine::Object& effectTemplate);

    std::vector<int> copyCount_;  // per entry, its copies in the pool
    bool poolBuilt_ = false;
};

}  // namespace game
