#pragma once
// An engine subsystem (physics, rendering, audio, input) plugs into the frame through these hooks.
// Systems run in ascending priority within each hook.
namespace engine {

class Scene;
class Object;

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
};

}  // namespace engine
