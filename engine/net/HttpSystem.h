#pragma once
// Runs the world's HTTP client at the start of every frame, so answers land on the main thread
// between frames like any other event.
#include "engine/core/System.h"
#include "engine/net/HttpClient.h"

namespace engine {

class HttpSystem : public System {
  public:
    /// `waitSeconds`: how long a frame may wait for a pending answer. Headless runs pass their
    /// frame time (a simulated frame has the time to spare); windowed runs 0, never stalling a frame.
    explicit HttpSystem(float waitSeconds = 0.0f) : waitSeconds_(waitSeconds) {}

    HttpClient& Client() { return client_; }
    void PollEvents() override { client_.Poll(waitSeconds_); }

  private:
    HttpClient client_;
    float waitSeconds_;
};

}  // namespace engine
