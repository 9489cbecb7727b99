#include "platform/net/network_service.h"

namespace Net {

NetworkService::NetworkService(Engine::World& world) : _world(&world) {
    world.AddFrameListener(Engine::FramePhase::Input, *this);
}

NetworkService::~NetworkService() { _world->RemoveFrameListener(*this); }

void NetworkService::OnFrame(Engine::FramePhase phase) {
    if (phase == Engine::FramePhase::Input) {
        _transport.Pump();
    }
}

}  // namespace Net
