#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace TestSupport {

// An HTTP server on a free loopback port, serving on its own thread for as long as it lives.
// Routes are added through Routes() before or after Start.
class LoopbackHttpServer final {
  public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& Routes() { return *_server; }
    // A GET route that announces `size` bytes and sends the first half at once, the rest after
    // `pause`: an answer that is seen in the middle of its body.
    void ServeInHalves(const std::string& path, std::size_t size, std::chrono::milliseconds pause);
    // Binds a free port and starts serving; returns the base URL "http://127.0.0.1:<port>/".
    std::string Start();
    int Port() const { return _port; }

  private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace TestSupport
