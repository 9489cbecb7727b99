#pragma once

#include <optional>

#include "platform/engine/routine.h"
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

// Cancels its exchange when it goes, so a routine stopped while it waits is never called back. An
// exchange that already ended, or a world whose network is gone, leaves nothing to cancel.
class PendingRequest final {
  public:
    PendingRequest(Engine::World& world, RequestId id) : _world(&world), _id(id) {}
    ~PendingRequest();
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

  private:
    Engine::World* _world;
    RequestId _id;
};

// Sends `request` through the world's transport and resumes once `answer` holds the response; the
// exchange is cancelled if the awaiting routine is stopped first.
Engine::Routine AwaitExchange(Engine::World& world, HttpRequest request, std::optional<HttpResponse>& answer);

}  // namespace Net
