#pragma once
// A cpp-httplib server on 127.0.0.1 at a free port, run on its own thread for one test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackServer {
  public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }

    httplib::Server& Routes() { return server_; }
    // Starts listening; the port is free, chosen by the system.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Bounded: a server that never comes up fails the test, not the suite.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace engine::testing
