#pragma once
// An engine subsystem (physics, rendering, audio, input) plugs into the frame through these hooks.
// Systems run in ascending priority within each hook.
//
// A system that needs to know the components of some kind asks the world to watch them
// (World::WatchComponents<T>(*this)) and hears of each one through the Component* hooks below;
// ComponentList<T> keeps them in creation order. The world makes these calls, so a component
// never has to register itself and a subclass cannot forget to.
namespace engine {

class Scene;
class Object;
class Component;

class System {
  public:
    virtual ~System() = default;
    virtual int Priority() const { return 0; }

    virtual void PollEvents() {}                   // start of the frame: devices, window
    virtual void BeforePhysicsStep() {}            // before the physics-step callbacks of one step
    virtual void SimulatePhysics(float /*dt*/) {}  // after the physics-step callbacks
    virtual void AfterPhysicsStep() {}             // trigger and collision callbacks
    virtual void BeforeUpdate() {}                 // after physics, before frame updates
    virtual void Animate(float /*scaledDt*/, float /*unscaledDt*/) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
    virtual void SceneUnloading(Scene& /*scene*/) {}

    // Components of a watched kind (or derived from one):
    // - enabled: it became enabled and active in the hierarchy; called just before its OnEnable,
    //   and at once for those already enabled when the watch starts;
    // - disabled: it stopped being so; called just after its OnDisable;
    // - destroyed: its memory goes after this call (after its OnDestroy, and after a disabled call
    //   if it was enabled); every component of the kind gets one, created or not.
    virtual void ComponentEnabled(Component& /*component*/) {}
    virtual void ComponentDisabled(Component& /*component*/) {}
    virtual void ComponentDestroyed(Component& /*component*/) {}
};

}  // namespace engine
