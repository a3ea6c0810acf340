#pragma once
// The object that carries the consent module's web check while it runs: it owns the request and
// is destroyed when the answer has been handled. Destroyed early (the game quits), it cancels the
// request, so the answer never lands.
#include "engine/core/Component.h"
#include "game/platform/HttpService.h"

namespace game {

class GdprCoroutineRunner : public engine::Component {
    ENGINE_COMPONENT(GdprCoroutineRunner, engine::Component)
  public:
    static constexpr const char* kObjectName = "GdprCoroutineRunner";

    void StartCheck(std::string url);
    bool Running() const { return running_; }
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GdprCoroutineRunner>&) {}

  private:
    platform::HttpService::RequestId request_ = 0;
    bool running_ = false;
};

}  // namespace game
