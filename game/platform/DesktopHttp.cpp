/*
 * Adapts the engine's HTTP client to HttpService: Get records the address and starts the request,
 * and the engine's response becomes an HttpAnswer before the callback sees it.
 */
#include "game/platform/DesktopHttp.h"

namespace game::platform {

HttpService::RequestId DesktopHttp::Get(std::string_view url, float timeoutSeconds, size_t maxBodyBytes,
                                        Callback callback) {
    record_.Add("HttpGet", url);
    engine::HttpRequest request{std::string(url), timeoutSeconds, maxBodyBytes};
    return client_.Get(std::move(request), [callback = std::move(callback)](const engine::HttpResponse& r) {
        if (callback) callback(HttpAnswer{r.status, r.body, r.error});
    });
}

}  // namespace game::platform
