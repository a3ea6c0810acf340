#pragma once
// HTTP GET as the services layer needs it: an address, a time-out, an answer on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game::platform {

struct HttpAnswer {
    long status = 0;  ///< 0 when no answer came
    std::string body;
    std::string error;  ///< empty on success; a network error, an HTTP error status or a body cap

    bool Ok() const { return error.empty(); }
};

class HttpService {
  public:
    using Callback = std::function<void(const HttpAnswer&)>;
    using RequestId = uint64_t;

    virtual ~HttpService() = default;
    // The answer comes later, from the platform's per-frame update, never inside this call.
    virtual RequestId Get(std::string_view url, float timeoutSeconds, size_t maxBodyBytes,
                          Callback callback) = 0;
    // The answer of a cancelled request is never called.
    virtual void Cancel(RequestId id) = 0;
};

}  // namespace game::platform
