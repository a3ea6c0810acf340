#pragma once
// A small HTTP client on libcurl's multi interface. Requests never block a frame: Poll, called
// once per frame on the main thread, moves every transfer along and calls the answers of those
// that finished, inside Poll and nowhere else.
//
//   HttpClient http;
//   http.Get({.url = "https://example.org/isgdpr", .timeoutSeconds = 2},
//            [](const HttpResponse& r) { if (r.Ok()) Use(r.body); });
//   ... every frame: http.Poll(0);
//
// Only http and https addresses are fetched, redirects too (at most 5); a body over the cap ends
// the transfer as an error, so an answer from outside can never fill the memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    /// Whole transfer, connection included. A phone on a bad network is the case to size it for.
    float timeoutSeconds = 10.0f;
    /// Largest body kept; a longer one fails the request.
    size_t maxBodyBytes = 64 * 1024;
};

struct HttpResponse {
    /// 0 when no answer came (refused, time-out, bad address); else the last status received.
    long status = 0;
    std::string body;
    /// Empty on success; why the request failed otherwise (network error, status, body cap).
    std::string error;

    bool Ok() const { return error.empty(); }
};

using HttpRequestId = uint64_t;

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. An address that is not http or https fails at once, its answer delivered by the
    // next Poll like any other, so callers handle one path.
    HttpRequestId Get(HttpRequest request, Callback callback);
    // Drops a request; its answer is never called. Unknown ids are ignored.
    void Cancel(HttpRequestId id);
    // Moves every transfer on and calls the answers of those that ended. While transfers are
    // pending it may wait up to `maxWaitSeconds` for network activity (headless runs pass their frame
    // time, so a loopback answer lands within a few frames); 0 never waits.
    void Poll(float maxWaitSeconds = 0.0f);
    size_t Pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
