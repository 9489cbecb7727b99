/*
 * Ties the HTTP transport to the world's frame: the service pumps it in the Input phase, and a
 * waiting routine resumes once a pump has run its completion.
 */
#include "platform/net/network_service.h"

namespace Net {

NetworkService::NetworkService(Engine::World& world) : _world(&world) {
    world.AddFrameListener(Engine::FramePhase::Input, *this);
}

NetworkService::~NetworkService() {
    _world->RemoveFrameListener(*this);
}

void NetworkService::OnFrame(Engine::FramePhase phase) {
    if (phase == Engine::FramePhase::Input) {
        _transport.Pump();
    }
}

PendingRequest::~PendingRequest() {
    if (auto* network = _world->FindService<NetworkService>()) {
        network->Transport().Cancel(_id);
    }
}

Engine::Routine AwaitExchange(Engine::World& world, HttpRequest request,
                              std::optional<HttpResponse>& answer) {
    // `answer` is captured by reference, so it must outlive the wait; it must also start empty,
    // since a value left in it satisfies the wait before the new exchange ends.
    const PendingRequest pending(
        world, NetworkService::Of(world).Transport().Send(
                   std::move(request), [&answer](const HttpResponse& response) { answer = response; }));
    co_await Engine::WaitUntil([&answer] { return answer.has_value(); });
}

}  // namespace Net
