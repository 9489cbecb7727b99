#pragma once

#include "platform/engine/world.h"
#include "platform/net/http_transport.h"

namespace Net {

// The world's HTTP transport, pumped once per frame at the start of the frame so answers are in
// hand before components and routines run.
class NetworkService final : public Engine::WorldService, public Engine::FrameListener {
public:
    static NetworkService& Of(Engine::World& world) { return world.Service<NetworkService>(); }
    explicit NetworkService(Engine::World& world);
    ~NetworkService() override;

    HttpTransport& Transport() { return _transport; }
    void OnFrame(Engine::FramePhase phase) override;

private:
    Engine::World* _world;
    HttpTransport _transport;
};

}  // namespace Net
