#pragma once
// The clocks. Game time follows the time scale and advances once per frame; real time goes on at
// time scale 0; physics time advances in fixed steps. Inside a physics step, DeltaTime() is the
// step length and GameTime() the physics clock.
#include <cstdint>

namespace engine {

class Time {
  public:
    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double GameTime() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
    double RealTime() const { return realTime_; }  // seconds since start-up
    double PhysicsTime() const { return physicsTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    // The longest stretch of real time one frame may account for; a hitch beyond it slows the game
    // down instead of running a burst of physics steps.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    uint64_t FrameCount() const { return frameCount_; }
    // How far the game clock is into the next physics step, 0..1: where a renderer draws moving
    // objects between their last two steps.
    float InterpolationFactor() const {
        double f = physicsAccumulator_ / static_cast<double>(fixedDeltaTime_);
        return static_cast<float>(f < 0.0 ? 0.0 : f > 1.0 ? 1.0 : f);
    }
    bool InPhysicsStep() const { return inPhysicsStep_; }

  private:
    friend class World;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double physicsTime_ = 0.0;
    double physicsAccumulator_ = 0.0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
