#include "support/loopback_http_server.h"

#include <httplib.h>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer() : _server(std::make_unique<httplib::Server>()) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    _server->stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

std::string LoopbackHttpServer::Start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) {
        std::this_thread::yield();
    }
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

}  // namespace TestSupport
