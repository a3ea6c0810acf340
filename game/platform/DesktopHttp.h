#pragma once
// HTTP on the desktop: the engine's client, polled by the platform's per-frame update.
#include "engine/net/HttpClient.h"
#include "game/platform/HttpService.h"
#include "game/platform/ServiceRecord.h"

namespace game::platform {

class DesktopHttp : public HttpService {
  public:
    /// `frameWaitSeconds`: how long one update may wait for a pending answer (headless: the frame time).
    DesktopHttp(float frameWaitSeconds, ServiceRecord& record) : wait_(frameWaitSeconds), record_(record) {}
    RequestId Get(std::string_view url, float timeoutSeconds, size_t maxBodyBytes,
                  Callback callback) override;
    void Cancel(RequestId id) override { client_.Cancel(id); }
    void Update() { client_.Poll(wait_); }

  private:
    engine::HttpClient client_;
    float wait_;
    ServiceRecord& record_;
};

}  // namespace game::platform
