/*
 * Swaps the heroine's movement tuning for the zone's own while the zone is active and puts hers
 * back afterwards. Initialize finds her components, saves their values in defaults and builds
 * applied_ from the zone's fields, with gaps filled from defaults. OnActivate writes applied_,
 * OnDeactivate writes defaults, and hasActivated keeps the two alternating. The trigger callbacks
 * go through the same pair, so the volume and the messages share one state.
 */
#include "game/player/TavoPlayerSettingsTrigger.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "game/player/CharacterMotor.h"
#include "game/player/HeroineLookup.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {

namespace {

// Every field of the record, pairwise: the merge of the overrides with the defaults.
template <typename F>
void ForEachTuning(PlayerTuning& a, const PlayerTuning& b, F&& f) {
    // A tuning value missing from this list would get no fallback, so a zone that leaves it at 0
    // would really apply 0 to her. Read and Apply list the same values and have to grow with it.
    f(a.maxForwardSpeed, b.maxForwardSpeed);
    f(a.maxSidewaysSpeed, b.maxSidewaysSpeed);
    f(a.maxBackwardsSpeed, b.maxBackwardsSpeed);
    f(a.maxGroundAcceleration, b.maxGroundAcceleration);
    f(a.maxAirAcceleration, b.maxAirAcceleration);
    f(a.gravity, b.gravity);
    f(a.maxFallSpeed, b.maxFallSpeed);
    f(a.baseHeight, b.baseHeight);
    f(a.extraHeight, b.extraHeight);
    f(a.slidingSpeed, b.slidingSpeed);
    f(a.sidewaysControl, b.sidewaysControl);
    f(a.speedControl, b.speedControl);
    f(a.slopeLimit, b.slopeLimit);
    f(a.maxRotationSpeed, b.maxRotationSpeed);
}

}  // namespace

void TavoPlayerSettingsTrigger::Describe(engine::TypeBuilder<TavoPlayerSettingsTrigger>& t) {
    // These members are inherited from PlayerTuning, so the address has type float
    // PlayerTuning::*, not pointer to member of this class. Naming float lets it convert instead
    // of leaving the type to be deduced.
    t.Field<float>("maxForwardSpeed", &TavoPlayerSettingsTrigger::maxForwardSpeed);
    t.Field<float>("maxSidewaysSpeed", &TavoPlayerSettingsTrigger::maxSidewaysSpeed);
    t.Field<float>("maxBackwardsSpeed", &TavoPlayerSettingsTrigger::maxBackwardsSpeed);
    t.Field<float>("maxGroundAcceleration", &TavoPlayerSettingsTrigger::maxGroundAcceleration);
    t.Field<float>("maxAirAcceleration", &TavoPlayerSettingsTrigger::maxAirAcceleration);
    t.Field<float>("gravity", &TavoPlayerSettingsTrigger::gravity);
    t.Field<float>("maxFallSpeed", &TavoPlayerSettingsTrigger::maxFallSpeed);
    t.Field<float>("baseHeight", &TavoPlayerSettingsTrigger::baseHeight);
    t.Field<float>("extraHeight", &TavoPlayerSettingsTrigger::extraHeight);
    t.Field<float>("slidingSpeed", &TavoPlayerSettingsTrigger::slidingSpeed);
    t.Field<float>("sidewaysControl", &TavoPlayerSettingsTrigger::sidewaysControl);
    t.Field<float>("speedControl", &TavoPlayerSettingsTrigger::speedControl);
    t.Field<float>("slopeLimit", &TavoPlayerSettingsTrigger::slopeLimit);
    t.Field<float>("maxRotationSpeed", &TavoPlayerSettingsTrigger::maxRotationSpeed);
    t.Field("triggerID", &TavoPlayerSettingsTrigger::triggerID);
    t.Message("OnActivate", &TavoPlayerSettingsTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoPlayerSettingsTrigger::OnDeactivate);
    t.Message("Initialize", &TavoPlayerSettingsTrigger::Initialize);
}

void TavoPlayerSettingsTrigger::Initialize() {
    // A second run during an active zone would read the zone's values back as her defaults, and
    // OnDeactivate could then not restore hers.
    if (initialized) return;
    engine::Object* heroine = FindHeroine(GetWorld());
    if (!heroine) return;  // tried again at the next use
    motor_ = heroine->GetComponent<CharacterMotor>();
    capsule_ = heroine->GetComponent<engine::CharacterCapsule>();
    inputController_ = heroine->GetComponent<TavoPlatformInputController>();
    // Only the motor is required. initialized is still false here, so a later call searches again.
    if (!motor_) return;
    initialized = true;
    defaults = Read();
    applied_ = *this;  // the zone's own values (its PlayerTuning part)
    // A 0 in the zone means it leaves that value alone. With 12 for maxForwardSpeed and 0 for
    // gravity, against her 10 and 20, applied_ holds 12 and 20. The merge works on a copy, so the
    // zone's own fields stay as set.
    ForEachTuning(applied_, defaults, [](float& value, float fallback) {
        if (value == 0.0f) value = fallback;
    });
}

PlayerTuning TavoPlayerSettingsTrigger::Read() const {
    PlayerTuning v;
    const CharacterMotor* m = motor_.Get();
    if (!m) return v;
    v.maxForwardSpeed = m->movement.maxForwardSpeed;
    v.maxSidewaysSpeed = m->movement.maxSidewaysSpeed;
    v.maxBackwardsSpeed = m->movement.maxBackwardsSpeed;
    v.maxGroundAcceleration = m->movement.maxGroundAcceleration;
    v.maxAirAcceleration = m->movement.maxAirAcceleration;
    v.gravity = m->movement.gravity;
    v.maxFallSpeed = m->movement.maxFallSpeed;
    v.baseHeight = m->jumping.baseHeight;
    v.extraHeight = m->jumping.extraHeight;
    v.slidingSpeed = m->sliding.slidingSpeed;
    v.sidewaysControl = m->sliding.sidewaysControl;
    v.speedControl = m->sliding.speedControl;
    // Without a capsule or an input controller the value stays at PlayerTuning's initial one, and
    // Apply skips it in the same way.
    if (const engine::CharacterCapsule* c = capsule_.Get()) v.slopeLimit = c->slopeLimit;
    if (const TavoPlatformInputController* i = inputController_.Get())
        v.maxRotationSpeed = i->maxRotationSpeed;
    return v;
}

void TavoPlayerSettingsTrigger::Apply(const PlayerTuning& v) {
    CharacterMotor* m = motor_.Get();
    if (!m) return;
    m->movement.maxForwardSpeed = v.maxForwardSpeed;
    m->movement.maxSidewaysSpeed = v.maxSidewaysSpeed;
    m->movement.maxBackwardsSpeed = v.maxBackwardsSpeed;
    m->movement.maxGroundAcceleration = v.maxGroundAcceleration;
    m->movement.maxAirAcceleration = v.maxAirAcceleration;
    m->movement.gravity = v.gravity;
    m->movement.maxFallSpeed = v.maxFallSpeed;
    m->jumping.baseHeight = v.baseHeight;
    m->jumping.extraHeight = v.extraHeight;
    m->sliding.slidingSpeed = v.slidingSpeed;
    m->sliding.sidewaysControl = v.sidewaysControl;
    m->sliding.speedControl = v.speedControl;
    if (engine::CharacterCapsule* c = capsule_.Get()) c->slopeLimit = v.slopeLimit;
    if (TavoPlatformInputController* i = inputController_.Get()) i->maxRotationSpeed = v.maxRotationSpeed;
}

void TavoPlayerSettingsTrigger::OnActivate(int32_t id) {
    if (id != triggerID || hasActivated) return;
    Initialize();
    // hasActivated stays false when she wasn't found, so the next activation tries again.
    if (!initialized) return;
    Apply(applied_);
    hasActivated = true;
}

void TavoPlayerSettingsTrigger::OnDeactivate(int32_t id) {
    if (id != triggerID || !hasActivated) return;
    // These are the values from the one successful Initialize, not a fresh reading taken at this
    // activation.
    Apply(defaults);
    hasActivated = false;
}

void TavoPlayerSettingsTrigger::OnTriggerEnter(engine::Collider& other) {
    // Passing the zone's own id makes the id check pass.
    if (other.GetObject().CompareTag("Player")) OnActivate(triggerID);
}

void TavoPlayerSettingsTrigger::OnTriggerExit(engine::Collider& other) {
    // Leaving the volume also ends an activation that came by message, since both set the same
    // flag.
    if (other.GetObject().CompareTag("Player")) OnDeactivate(triggerID);
}

}  // namespace game
