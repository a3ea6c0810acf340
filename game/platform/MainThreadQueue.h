#pragma once
// Answers of the platform, held until the next per-frame update so that they reach the game on the
// main thread between frames, never inside the request that caused them.
#include <functional>
#include <vector>

namespace game::platform {

class MainThreadQueue {
  public:
    void Post(std::function<void()> work) { queue_.push_back(std::move(work)); }
    // Runs what was queued before this call; work posted meanwhile waits for the next one.
    void Run() {
        std::vector<std::function<void()>> due;
        due.swap(queue_);
        for (auto& work : due) work();
    }
    bool Empty() const { return queue_.empty(); }

  private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace game::platform
