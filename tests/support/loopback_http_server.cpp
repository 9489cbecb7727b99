/*
 * Runs an httplib server on a thread of its own. Start binds the port, launches the thread and
 * returns once the server is running; the destructor stops the server and joins the thread.
 */
#include "support/loopback_http_server.h"

#include <httplib.h>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer() : _server(std::make_unique<httplib::Server>()) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Stopping comes first because listen_after_bind returns only then, and join would otherwise
    // wait forever. Without Start there is no thread to join.
    _server->stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void LoopbackHttpServer::ServeInHalves(const std::string& path, std::size_t size,
                                       std::chrono::milliseconds pause) {
    _server->Get(path, [size, pause](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(size, "application/octet-stream",
                                 [size, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset > 0) {
                                         std::this_thread::sleep_for(pause);
                                     }
                                     // httplib calls the provider again until all bytes are sent.
                                     // For a size of 9 the first call sends 4 bytes at offset 0
                                     // and the second the other 5.
                                     const std::string half(offset > 0 ? size - offset : size / 2, 'h');
                                     return sink.write(half.data(), half.size());
                                 });
    });
}

std::string LoopbackHttpServer::Start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Waiting here lets a caller send a request as soon as it has the URL.
    while (!_server->is_running()) {
        std::this_thread::yield();
    }
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

}  // namespace TestSupport
